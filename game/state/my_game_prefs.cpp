/*
 * Keeps vehicle ownership as one text in the preference store; each call reads it afresh, and
 * MarkVehicleOwned writes the whole text back.
 */
#include "game/state/my_game_prefs.hpp"

#include "game/state/static_variables.hpp"
#include "platform/prefs/pref_store.hpp"

namespace sw::game {

// Looks like a list of flags but is the key itself; changing it would cut players off from their
// stored vehicles.
const std::string MyGamePrefs::UnlockedCars = "100000000000000";
const std::string MyGamePrefs::InitialUnlockedCars = "1000000000000";

std::string MyGamePrefs::GetUnlockedCars() {
    return StaticVariables::Store().GetString(UnlockedCars, "");
}

void MyGamePrefs::MarkVehicleOwned(int vehicle) {
    std::string text = GetUnlockedCars();
    if (vehicle < 0) return;
    // A text shorter than the index would lose the award; pad with "not owned" first.
    if (static_cast<std::size_t>(vehicle) >= text.size())
        text.resize(static_cast<std::size_t>(vehicle) + 1, '0');
    // Marking vehicle 3 in an empty text first pads it to "0000", then stores "0001".
    text[static_cast<std::size_t>(vehicle)] = '1';
    StaticVariables::Store().SetString(UnlockedCars, text);
}

bool MyGamePrefs::IsVehicleOwned(int vehicle) {
    const std::string text = GetUnlockedCars();
    return vehicle >= 0 && static_cast<std::size_t>(vehicle) < text.size() &&
           text[static_cast<std::size_t>(vehicle)] == '1';
}

}  // namespace sw::game
