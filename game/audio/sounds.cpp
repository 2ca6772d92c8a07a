/*
 * Converts between the Sounds values and their names through one table, searched linearly in both
 * directions.
 */
#include "game/audio/sounds.hpp"

#include <array>
#include <utility>

namespace sw::game {
namespace {

// The size is spelled out, so a new enumerator needs both a row and a higher count. A raised count
// without its row would leave a zero-filled entry: Sounds::None with an empty name.
constexpr std::array<std::pair<Sounds, std::string_view>, 19> kNames{{
    {Sounds::None, "None"},
    {Sounds::MenuBG, "MenuBG"},
    {Sounds::UpgradeBG, "UpgradeBG"},
    {Sounds::BtnAct, "BtnAct"},
    {Sounds::LC, "LC"},
    {Sounds::LF, "LF"},
    {Sounds::PlayAreaBG, "PlayAreaBG"},
    {Sounds::Punch1, "Punch1"},
    {Sounds::Punch2, "Punch2"},
    {Sounds::Kick1, "Kick1"},
    {Sounds::Kick2, "Kick2"},
    {Sounds::PlayerDie, "PlayerDie"},
    {Sounds::SpecialPunch, "SpecialPunch"},
    {Sounds::PlayBG1, "PlayBG1"},
    {Sounds::PlayBG2, "PlayBG2"},
    {Sounds::PlayBG3, "PlayBG3"},
    {Sounds::PlayBG4, "PlayBG4"},
    {Sounds::PlayBG5, "PlayBG5"},
    {Sounds::PlayBG6, "PlayBG6"},
}};

}  // namespace

std::string_view SoundsName(Sounds sound) {
    for (const auto& [value, name] : kNames) {
        if (value == sound) return name;
    }
    return "None";
}

// Case matters: "menubg" gives nullopt. "None" is a real entry and gives Sounds::None, so callers
// can tell it from an unknown name.
std::optional<Sounds> SoundsFromName(std::string_view name) {
    for (const auto& [value, text] : kNames) {
        if (text == name) return value;
    }
    return std::nullopt;
}

}  // namespace sw::game
