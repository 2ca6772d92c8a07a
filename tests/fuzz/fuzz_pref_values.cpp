// Stored preference values: the text form the `prefs` command and scripts parse, and the
// stored texts the game splits and indexes (flag lists, counters) whatever they hold.
#include <string>

#include "fuzz_target.hpp"
#include "game/play/level_rewards.hpp"
#include "game/state/static_variables.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/prefs/pref_text.hpp"

SW_FUZZ_TARGET("pref_values") {
    if (size < 2) return 0;
    sw::Log::SetStderrEnabled(false);
    const auto type = static_cast<sw::PrefType>(data[0] % 3);
    const int level = data[1] % 60 - 5;
    const std::string text = sw::fuzz::Text(data + 2, size - 2);
    std::string error;
    if (auto value = sw::ParsePrefValue(type, text, error)) {
        // What the command prints must read back as the same value.
        std::string again;
        const auto back = sw::ParsePrefValue(type, sw::FormatPrefValue(*value), again);
        if (!back || sw::FormatPrefValue(*back) != sw::FormatPrefValue(*value)) __builtin_trap();
    }

    sw::Engine engine;
    sw::PrefStore& prefs = engine.prefs();
    using SV = sw::game::StaticVariables;
    for (const std::string& key : {SV::_sUnlockCarBool, SV::_sRewardBools, SV::_sCar2XRewardBools,
                                   std::string("100000000000000"), std::string("LevelsStamp")}) {
        prefs.SetString(key, text);
    }
    const int number = text.empty() ? 0 : static_cast<int>(std::hash<std::string>{}(text));
    prefs.SetInt(SV::_sTotalCoins, number);
    prefs.SetInt(SV::_sSelectedLevel, level);
    prefs.SetInt("Theme01UnlockedLevels", number % 100);
    SV::FlagDone(text, level);
    SV::MarkFlag(text, level);
    if (sw::game::LevelRewards::IsLevel(level)) {
        sw::game::LevelRewards::ClaimOneTimeBonus(level);
        sw::game::LevelRewards::OpenNextLevel(level);
        sw::game::LevelRewards::OpenNextWorld();
        sw::game::LevelRewards::AwardVehicle(level);
    }
    return 0;
}
