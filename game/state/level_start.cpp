#include "game/state/level_start.hpp"

#include <cstdio>

#include "game/boot/loading_manager.hpp"
#include "game/play/level_complettion.hpp"
#include "game/state/my_game_prefs.hpp"
#include "game/state/rs_set_prefs_hash.hpp"
#include "game/state/static_variables.hpp"
#include "platform/core/engine.hpp"
#include "platform/prefs/pref_store.hpp"

namespace sw::game {

int LevelStart::WorldOf(int level) {
    return level >= 1 && level <= 50 ? (level - 1) / 10 + 1 : 0;
}

std::string LevelStart::SceneFor(int level) {
    const int world = WorldOf(level);
    if (world == 0) return "TestingEnvi_02";
    char name[16];
    std::snprintf(name, sizeof name, "World%02d", world);
    return name;
}

void LevelStart::PrepareLevelStart(int level) {
    using SV = StaticVariables;
    PrefStore& store = SV::Store();
    // The garage's first start.
    RS_SetPrefsHash::SetHashPrefs_String(MyGamePrefs::UnlockedCars,
                                         MyGamePrefs::InitialUnlockedCars);
    // The completion record's first-run step and load of the working copy.
    if (store.GetInt(LevelComplettion::kFirstTimeOpeningKey, 0) == 0) {
        SV::_levelsString = LevelComplettion::StoredStamp();
        store.SetString(LevelComplettion::kLevelsStampKey, SV::_levelsString);
        store.SetInt(LevelComplettion::kFirstTimeOpeningKey, 1);
    }
    SV::_levelsString = LevelComplettion::StoredStamp();
    // The level selection screen's flag lists.
    SV::splittedRewardBool = SV::SplitFlags(SV::_iRewardBools());
    SV::splitUnlockCarBool = SV::SplitFlags(SV::_iUnlockCarBools());
    SV::splitCar2XRewardBool = SV::SplitFlags(SV::_iCar2XRewardBools());
    // Choosing the level's world.
    if (const int world = WorldOf(level); world > 0) SV::UnlockedTheme = SV::ThemeId(world);
    SV::_iSelectedLevel(level);
}

void LevelStart::Begin(Engine& engine, int level) {
    PrepareLevelStart(level);
    LoadingManager::SceneName = SceneFor(level);
    engine.scenes().LoadScene("LoadingScene");
}

}  // namespace sw::game
