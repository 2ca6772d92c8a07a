#pragma once

#include <string>

namespace sw::game {

/// The second key table; of its keys only the unlocked-vehicles key is used.
class MyGamePrefs {
  public:
    /// Key of the unlocked-vehicles text: one character per vehicle, "1" = owned.
    static const std::string UnlockedCars;
    /// The value the garage stores when the key is absent: only vehicle 0 owned, 13 vehicles.
    static const std::string InitialUnlockedCars;

    /// The unlocked-vehicles text, empty before the garage first writes it.
    static std::string GetUnlockedCars();
    /// Stores the text with character `vehicle` replaced by "1".
    static void MarkVehicleOwned(int vehicle);
    /// True when character `vehicle` of the text is "1".
    static bool IsVehicleOwned(int vehicle);
};

}  // namespace sw::game
