/*
 * Checks the game's saved state: defaults on an empty store, the keys that writes go to, flag
 * lists, set-if-absent and the progression tables. The accessors are static and overloaded,
 * reading without an argument and writing with one, and they reach the preferences of the engine
 * that the fixture keeps alive. Static run state outlasts a test, so the fixture resets it before
 * and after each one.
 */
#include <gtest/gtest.h>

#include "game/state/my_game_prefs.hpp"
#include "game/state/rs_set_prefs_hash.hpp"
#include "game/state/static_variables.hpp"
#include "platform/core/engine.hpp"
#include "platform/prefs/pref_store.hpp"

namespace sw::game {
namespace {

using SV = StaticVariables;

struct StateFixture : ::testing::Test {
    Engine engine;
    void SetUp() override { SV::ResetRunState(); }
    void TearDown() override { SV::ResetRunState(); }
};

TEST_F(StateFixture, AFreshInstallReadsTheDefaults) {
    EXPECT_EQ(SV::_Soundss(), "SoundOn");
    EXPECT_EQ(SV::_Musicc(), "MusicOn");
    EXPECT_EQ(SV::_iSelectedLevel(), 1);
    EXPECT_EQ(SV::_iTotalCoins(), 0);
    EXPECT_EQ(SV::_iSelectedVechicle(), 1);
    EXPECT_EQ(SV::_iHomeOrGarage(), "Home");
    EXPECT_EQ(SV::_iTotalLevels(), 50);
    for (int world = 1; world <= 5; ++world) {
        // The counter's key is built from UnlockedTheme, so the theme must be set before each
        // read.
        SV::UnlockedTheme = SV::ThemeId(world);
        EXPECT_EQ(SV::_iUnlockedLevels(), 1) << SV::UnlockedTheme;
    }
    EXPECT_EQ(SV::_iUnlockedWorldsCount(), 0);
    EXPECT_EQ(SV::_iCompletedLevels(), 0);
    EXPECT_EQ(SV::_iHelp(), 0);
    EXPECT_EQ(SV::_isavepointHelp(), 0);
    EXPECT_EQ(SV::_iUnlockCarBools(), "0,0");
    EXPECT_EQ(SV::_iRewardBools(), "0,0,0");
    EXPECT_EQ(SV::_iCar2XRewardBools(), "0,0,0,0");
    EXPECT_EQ(MyGamePrefs::GetUnlockedCars(), "");
    // The getters above hand out their defaults without writing them, so the store must still be
    // empty.
    EXPECT_TRUE(engine.prefs().List().empty()) << "reading stores nothing";
}

TEST_F(StateFixture, WritesGoStraightToTheStoreUnderTheirKeys) {
    SV::_iSelectedVechicle(2);
    SV::_iTotalCoins(700);
    SV::_Soundss("SoundsOff");
    EXPECT_EQ(engine.prefs().GetInt("Vehcicle"), 2);
    EXPECT_EQ(engine.prefs().GetInt("TotalCoins"), 700);
    EXPECT_EQ(engine.prefs().GetString("Sound"), "SoundsOff");
    // Changes the store behind the accessor's back; a cached 700 would show up in the next line.
    engine.prefs().SetInt("TotalCoins", 5);
    EXPECT_EQ(SV::_iTotalCoins(), 5) << "nothing is cached";
}

TEST_F(StateFixture, TheWorldCounterFollowsUnlockedTheme) {
    SV::UnlockedTheme = "Theme03";
    SV::_iUnlockedLevels(21);
    EXPECT_EQ(engine.prefs().GetInt("Theme03UnlockedLevels"), 21);
    SV::UnlockedTheme = "Theme01";
    EXPECT_EQ(SV::_iUnlockedLevels(), 1);
    SV::UnlockedTheme = "Theme03";
    EXPECT_EQ(SV::_iUnlockedLevels(), 21);
}

TEST_F(StateFixture, FlagListsLiveUnderTheirOddKeysAndKeepTheirLength) {
    SV::_iRewardBools(SV::MarkFlag(SV::_iRewardBools(), 0));
    // The key is the same text as the default value, so the entry named "0,0,0" now holds "1,0,0".
    EXPECT_EQ(engine.prefs().GetString("0,0,0"), "1,0,0");
    EXPECT_TRUE(SV::FlagDone(SV::_iRewardBools(), 0));
    EXPECT_FALSE(SV::FlagDone(SV::_iRewardBools(), 1));
    SV::_iCar2XRewardBools(SV::MarkFlag(SV::_iCar2XRewardBools(), 3));
    EXPECT_EQ(engine.prefs().GetString("0,0,0,0"), "0,0,0,1");
    // "0,0" has only the indexes 0 and 1, so marking 5 returns the list unchanged and does not
    // lengthen it.
    EXPECT_EQ(SV::MarkFlag("0,0", 5), "0,0");
}

TEST_F(StateFixture, SetIfAbsentLeavesAValueOfAnyType) {
    // The entry is a float while the helper writes strings: a key in use under another type must
    // still count as present.
    engine.prefs().SetFloat("CarVideosCountPrefA", 1.5f);
    RS_SetPrefsHash::SetHashPrefs_String("CarVideosCountPrefA", "3,3");
    EXPECT_FLOAT_EQ(engine.prefs().GetFloat("CarVideosCountPrefA"), 1.5f);
    RS_SetPrefsHash::SetHashPrefs_String(MyGamePrefs::UnlockedCars,
                                         MyGamePrefs::InitialUnlockedCars);
    // The second text is ignored because the line before has already filled the key.
    RS_SetPrefsHash::SetHashPrefs_String(MyGamePrefs::UnlockedCars, "1111111111111");
    EXPECT_EQ(MyGamePrefs::GetUnlockedCars(), "1000000000000");
    EXPECT_TRUE(RS_SetPrefsHash::CheckHash(MyGamePrefs::UnlockedCars));
    // Vehicles count from 0, so 2 marks the third character.
    MyGamePrefs::MarkVehicleOwned(2);
    EXPECT_EQ(MyGamePrefs::GetUnlockedCars(), "1010000000000");
    EXPECT_TRUE(MyGamePrefs::IsVehicleOwned(2));
    // The text has 13 characters, indexes 0 to 12. Index 13 lies just past the end and reads as
    // not owned.
    EXPECT_FALSE(MyGamePrefs::IsVehicleOwned(13));
}

TEST(StaticVariablesTables, ProgressionTables) {
    // From index 2 on the checked values fit 100 * (index + 3): 49 gives 5200 and 99 gives 10200.
    // The first two, 100 and 300, do not.
    const auto& s = SV::EachLevelScore;
    ASSERT_EQ(s.size(), 100u);
    EXPECT_EQ(s[0], 100);
    EXPECT_EQ(s[1], 300);
    EXPECT_EQ(s[2], 500);
    EXPECT_EQ(s[3], 600);
    EXPECT_EQ(s[49], 5200);
    EXPECT_EQ(s[99], 10200);
    EXPECT_EQ(SV::UnlockWorldAtLevelNo, (std::vector<int>{6, 16, 26, 36}));
    EXPECT_EQ(SV::ThemeId(5), "Theme05");
}

}  // namespace
}  // namespace sw::game
