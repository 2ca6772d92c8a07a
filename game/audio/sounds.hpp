#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sw::game {

/// The sounds `SoundsManager` can play by name. Scene data stores the number.
enum class Sounds {
    None = 0,
    MenuBG = 1,
    UpgradeBG = 2,
    BtnAct = 3,
    LC = 4,
    LF = 5,
    PlayAreaBG = 6,
    Punch1 = 7,
    Punch2 = 8,
    Kick1 = 9,
    Kick2 = 10,
    PlayerDie = 11,
    SpecialPunch = 12,
    PlayBG1 = 13,
    PlayBG2 = 14,
    PlayBG3 = 15,
    PlayBG4 = 16,
    PlayBG5 = 17,
    PlayBG6 = 18,
};

/// The enumerator's own name ("MenuBG"); "None" for values outside the list.
std::string_view SoundsName(Sounds sound);
/// The value named `name` exactly, for data and scripts.
std::optional<Sounds> SoundsFromName(std::string_view name);

}  // namespace sw::game
