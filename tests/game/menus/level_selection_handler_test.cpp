/*
 * Checks the level map against the progress kept in the static variables and the preference store:
 * which worlds and levels can be pressed, how the road is filled, which scene a level starts and
 * how completed levels are marked. Tests seed the progress, load the menu, open the map through
 * the menu manager and read the scene's objects by name. Levels are numbered globally from 1 to
 * 50, ten to a world, while the information panel counts its worlds from 0.
 */
#include <gtest/gtest.h>

#include "platform/ui/scroll_bar.hpp"
#include "tests/game/menus/menu_test_scene.hpp"

namespace sw::game {
namespace {

struct LevelSelectionTest : test::MenuScene {
    // The trailing underscore matters: a member called Open here would hide the base fixture's
    // Open(), which loads the scene.
    bool Open_(int level) { return Pressable("Level" + std::to_string(level) + "Pic"); }
    bool PlateShown(int level) { return Active("Level" + std::to_string(level) + "Plate"); }
    std::string Plate(int level) {
        return ImageOf("Level" + std::to_string(level) + "Plate").sprite;
    }
    // The two fills add up to 1 in each expected road, for example 0.275 green and 0.725 blue, so
    // a change to one needs the matching change to the other.
    void ExpectRoad(float green, float blue, float scroll) {
        EXPECT_FLOAT_EQ(ImageOf("GreenPath").fillAmount, green);
        EXPECT_FLOAT_EQ(ImageOf("BluePath").fillAmount, blue);
        EXPECT_FLOAT_EQ(Find("LevelMapScroll")->GetComponent<ScrollBar>()->value(), scroll);
    }
};

TEST_F(LevelSelectionTest, AFreshStoreOpensLevelOneOfWorldOneOnly) {
    Open();
    // Every world's buttons read 01..10, with each level's reward.
    EXPECT_EQ(TextOf("Level1No"), "01");
    EXPECT_EQ(TextOf("Level10No"), "10");
    EXPECT_EQ(TextOf("Level11No"), "01");
    EXPECT_EQ(TextOf("Level50No"), "10");
    EXPECT_EQ(TextOf("Level1Reward"), "100");
    EXPECT_EQ(TextOf("Level4Reward"), "600");
    EXPECT_FALSE(PlateShown(1));

    menu().Menu_Action("LevelSelection");
    EXPECT_TRUE(Active("WorldPanel"));
    EXPECT_FALSE(Active("LevelPanel"));
    EXPECT_TRUE(Pressable("World1Btn"));
    for (const char* world : {"World2Btn", "World3Btn", "World4Btn", "World5Btn"})
        EXPECT_FALSE(Pressable(world)) << world;

    Press("World1Btn");
    EXPECT_TRUE(Active("LevelPanel"));
    EXPECT_TRUE(Active("LevelSet1"));
    EXPECT_FALSE(Active("LevelSet2"));
    EXPECT_TRUE(Open_(1));
    // The level after the last open one can't be pressed but shows a locked plate; the levels
    // beyond it show no plate.
    EXPECT_FALSE(Open_(2));
    EXPECT_EQ(Plate(1), "Reward_Unlocked");
    EXPECT_TRUE(PlateShown(2));
    EXPECT_EQ(Plate(2), "Reward_Locked");
    EXPECT_FALSE(PlateShown(3));
    ExpectRoad(0.0f, 1.0f, 0.0f);
}

TEST_F(LevelSelectionTest, TheWorldCountersOpenTheirLevelsAndDrawTheRoad) {
    struct Case {
        const char* name;
        int world;
        int counter;
        int worldsOpen;
        int firstOpen, lastOpen;  // global level numbers
        int plate;                // the plate shown in the scene's sprite
        float green, blue, scroll;
    };
    // The counter is the highest open level: 6 in world 1 opens levels 1 to 6 and puts the locked
    // plate on 7, while 11 in world 2 opens level 11 alone.
    const Case cases[] = {
        {"world 1 after level 5", 1, 6, 1, 1, 6, 7, 0.275f, 0.725f, 0.325f},
        {"world 2 just opened", 2, 11, 1, 11, 11, 12, 0.0f, 1.0f, 0.0f},
        {"world 5 at its end", 5, 50, 4, 41, 50, 50, 0.685f, 0.315f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Progress is seeded before the scene loads, so that the load and the map both start from
        // this row's numbers.
        StaticVariables::UnlockedTheme = StaticVariables::ThemeId(c.world);
        StaticVariables::_iUnlockedLevels(c.counter);
        StaticVariables::_iUnlockedWorldsCount(c.worldsOpen);
        Open();
        menu().Menu_Action("LevelSelection");
        for (int w = 1; w <= 5; ++w)
            EXPECT_EQ(Pressable("World" + std::to_string(w) + "Btn"), w <= c.worldsOpen + 1) << w;
        levels().SelectLevelsInWorld(c.world);
        // World 5 gives base 40, so the loop covers levels 41 to 50.
        const int base = 10 * (c.world - 1);
        for (int level = base + 1; level <= base + 10; ++level) {
            EXPECT_EQ(Open_(level), level >= c.firstOpen && level <= c.lastOpen) << level;
        }
        EXPECT_TRUE(PlateShown(c.plate));
        // In the last row the plate is on level 50, which is itself open, so there is no locked
        // plate to expect.
        if (c.plate > c.lastOpen) {
            EXPECT_EQ(Plate(c.plate), "Reward_Locked");
        }
        ExpectRoad(c.green, c.blue, c.scroll);
    }
}

TEST_F(LevelSelectionTest, StartingALevelNamesItsWorldsSceneAndLeavesThroughTheLoadingScreen) {
    // Levels 0 and 51 lie outside the 50 and get the testing scene; 11 is the first level of the
    // second ten and 50 the last of the fifth.
    const std::pair<int, const char*> cases[] = {
        {0, "TestingEnvi_02"}, {51, "TestingEnvi_02"}, {11, "World02"}, {50, "World05"}};
    for (const auto& [level, scene] : cases) {
        SCOPED_TRACE(level);
        // The previous round ended in the loading scene, so the menu has to be loaded afresh.
        Open();
        EXPECT_FALSE(Active("LoadingCanvas"));
        levels().LevelLoad(level);
        EXPECT_TRUE(Active("LoadingCanvas"));
        EXPECT_EQ(StaticVariables::_iSelectedLevel(), level);
        EXPECT_EQ(LoadingManager::SceneName, scene);
        EXPECT_EQ(engine.scenes().activeSceneName(), "Scn_Menu_Updated");  // after this frame
        engine.Frame(kFrame);
        EXPECT_EQ(engine.scenes().activeSceneName(), "LoadingScene");
    }
}

TEST_F(LevelSelectionTest, AWorldNumberOutsideOneToFiveShowsWorldOneAndKeepsTheTheme) {
    StaticVariables::UnlockedTheme = "Theme03";
    Open();
    menu().Menu_Action("LevelSelection");
    // World 7 falls back to the first set, not to the set of the stored theme, and leaves that
    // theme as it was.
    levels().SelectLevelsInWorld(7);
    EXPECT_EQ(StaticVariables::UnlockedTheme, "Theme03");
    EXPECT_TRUE(Active("LevelSet1"));
    EXPECT_FALSE(Active("LevelSet3"));
    EXPECT_TRUE(Active("LevelPanel"));
}

TEST_F(LevelSelectionTest, TheWorldInformationPanelStaysWithinItsFiveWorlds) {
    Open();
    menu().Menu_Action("LevelSelection");
    // At the first world the previous button leaves the index at 0 and does not wrap round to the
    // last.
    Press("WorldPrevBtn");
    EXPECT_EQ(levels().SetOfLevelsInd, 0);
    const char* names[] = {"Forest", "Desert", "Snow", "Sci-Fi", "Coming Soon"};
    for (int i = 1; i <= 4; ++i) {
        Press("WorldNextBtn");
        EXPECT_EQ(levels().SetOfLevelsInd, i);
        EXPECT_EQ(TextOf("WorldInfoName"), names[i]);
        EXPECT_EQ(ImageOf("WorldInfoImage").sprite, "World0" + std::to_string(i + 1));
    }
    Press("WorldNextBtn");
    EXPECT_EQ(levels().SetOfLevelsInd, 4);
    EXPECT_EQ(TextOf("WorldInfoName"), "Coming Soon");

    // The garage's PLAY opens the map with the information on the world last chosen.
    StaticVariables::UnlockedTheme = "Theme03";
    // Level 24 belongs to the third world, in step with Theme03, which is index 2 on the panel.
    StaticVariables::_iUnlockedLevels(24);
    menu().Menu_Action("Garage");
    Press("GaragePlayBtn");
    EXPECT_EQ(levels().SetOfLevelsInd, 2);
    EXPECT_EQ(TextOf("WorldInfoName"), "Snow");

    // customFunction moves on to the next level after 0.1 s and shows its world.
    StaticVariables::_iSelectedLevel(10);
    levels().customFunction();
    // At 0.05 s the delay is still running; the second wait brings the total to 0.15 s. Going from
    // level 10 to 11 crosses into the second world, so the panel has to move from index 2 to 1.
    Advance(0.05);
    EXPECT_EQ(StaticVariables::_iSelectedLevel(), 10);
    Advance(0.1);
    EXPECT_EQ(StaticVariables::_iSelectedLevel(), 11);
    EXPECT_EQ(levels().SetOfLevelsInd, 1);
    EXPECT_EQ(TextOf("WorldInfoName"), "Desert");
}

TEST_F(LevelSelectionTest, CompletedLevelsAreMarkedEachTimeTheLevelMapOpens) {
    Open();
    EXPECT_EQ(prefs().GetString("LevelsStamp", ""), "9" + std::string(50, '0'));
    EXPECT_EQ(TextOf("LevelCompletedText"), "LEVEL 0 / 50");
    // Levels 1 and 3 are completed while the menu is up (as by a level in between).
    std::string stamp = "9" + std::string(50, '0');
    // The leading '9' takes index 0, so a level's number is its own index in the stamp.
    stamp[1] = stamp[3] = '1';
    prefs().SetString("LevelsStamp", stamp);
    // The store was changed after the scene had loaded, so the marks below can only come from
    // reading it again as the map opens.
    menu().Menu_Action("LevelSelection");
    EXPECT_EQ(StaticVariables::_levelsString, stamp);
    for (int level : {1, 3}) {
        const std::string id = "Level" + std::to_string(level);
        EXPECT_EQ(ImageOf(id + "Pic").sprite, "Level_Completed") << level;
        EXPECT_FALSE(Active(id + "Badge")) << level;
        EXPECT_EQ(Find(id + "Reward")->GetComponent<Text>()->color,
                  levels().LevelCompletedTextColor);
    }
    EXPECT_EQ(ImageOf("Level2Pic").sprite, "Level_Current");
    // activeSelf reads the badge's own switch, whether or not the panels above it are shown.
    EXPECT_TRUE(Find("Level2Badge")->activeSelf());
}

}  // namespace
}  // namespace sw::game
