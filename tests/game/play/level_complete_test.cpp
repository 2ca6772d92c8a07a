/*
 * Covers what finishing a level leaves behind: coins paid, unlock counters, worlds, awarded
 * vehicles, one-time bonuses, the completion record and the timing of the pages. A test seeds the
 * store and the static run state, starts the scene, calls LC() and then answers the double-coins
 * offer if one opened. Declining through LCPage() or watching through Success_2XLCCoins() settles
 * the payment. Later tests step whole frames to check when pages and counting texts appear.
 */
#include <gtest/gtest.h>

#include "game/play/level_complettion.hpp"
#include "game/state/my_game_prefs.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/styled_text.hpp"
#include "tests/game/play/play_test_world.hpp"
#include "tests/support/expect_errors.hpp"

namespace sw::game {
namespace {

struct LevelCompleteTest : test::PlayWorld {
    enum class Offer { Decline, Watch, LeaveOpen };

    /// Plays level `level` to its level-complete page with `picked` coins picked up.
    void Complete(int level, int picked, Offer answer = Offer::Decline) {
        // SelectedLevel has to be stored before Start(), while the picked coins are set after it,
        // because each load builds a new HUD with its own coin counter.
        prefs().SetInt("SelectedLevel", level);
        Start();
        hud.coins->collectedCoins = picked;
        ui().LC();
        // Level 5 opens no offer and has already paid by this point, so there is nothing to
        // answer.
        if (!ui().offerOpen()) return;
        if (answer == Offer::Watch) ui().Success_2XLCCoins();
        if (answer == Offer::Decline) ui().LCPage();
    }
    // A theme with no stored counter reads as 1, meaning its first level is open.
    int Counter(const std::string& theme) { return prefs().GetInt(theme + "UnlockedLevels", 1); }
};

// One completion: the progress stored beforehand, the coins picked up and the answer to the offer,
// followed by what must be stored afterwards. themeAfter can differ from theme, because finishing
// level 5 moves the player on to the next one.
struct ProgressionCase {
    const char* name;
    int level;
    const char* theme;
    int counter;
    int worlds;
    int picked;
    bool watch;
    std::string ownedCars;
    std::string bonusFlags;
    // What the completion leaves.
    int balanceGain;
    const char* themeAfter;
    int counterAfter;  ///< of themeAfter
    int worldsAfter;
    std::string carFlagsAfter;
    int selectedVehicleAfter;
    std::string bonusFlagsAfter;
};

// A declined offer pays the level reward plus the picked coins, so level 1 with 5 coins gives 105.
// A watched one pays the reward and then twice the sum of reward and coins: on level 2 with 7
// coins, 300 + 2 * 307 = 914. Replaying a level behind the counter still pays but leaves the
// counter alone.
TEST_F(LevelCompleteTest, ProgressionAndPayouts) {
    // One character per vehicle, by index. The row with vehicle 2 bought has a 1 at index 2, and
    // then level 10 neither sets the award flag nor changes the selection.
    const std::string noCars = "1000000000000";
    const ProgressionCase cases[] = {
        {"first completion of level 1", 1, "Theme01", 1, 0, 5, false, noCars, "0,0,0", 105,
         "Theme01", 2, 0, "0,0", 1, "0,0,0"},
        {"replay of level 1", 1, "Theme01", 7, 0, 3, false, noCars, "0,0,0", 103, "Theme01", 7, 0,
         "0,0", 1, "0,0,0"},
        {"double-coins video on level 2", 2, "Theme01", 2, 0, 7, true, noCars, "0,0,0", 914,
         "Theme01", 3, 0, "0,0", 1, "0,0,0"},
        {"level 5 opens world 2", 5, "Theme01", 5, 0, 3, false, noCars, "0,0,0", 703, "Theme02", 11,
         1, "0,0", 1, "0,0,0"},
        {"level 10 awards vehicle 2", 10, "Theme01", 10, 1, 0, false, noCars, "0,0,0", 1200,
         "Theme01", 11, 1, "1,0", 2, "0,0,0"},
        {"level 10 with vehicle 2 bought", 10, "Theme01", 10, 1, 0, false, "1010000000000", "0,0,0",
         1200, "Theme01", 11, 1, "0,0", 1, "0,0,0"},
        {"level 40 pays its bonus", 40, "Theme04", 40, 3, 0, false, noCars, "0,0,0", 4200 + 2000,
         "Theme04", 41, 3, "0,0", 1, "1,0,0"},
        {"level 40 after its bonus", 40, "Theme04", 41, 3, 0, false, noCars, "1,0,0", 4200,
         "Theme04", 41, 3, "0,0", 1, "1,0,0"},
        {"world 5 stops at 50", 50, "Theme05", 50, 4, 0, false, noCars, "1,0,0", 5200 + 5000,
         "Theme05", 50, 4, "0,0", 1, "1,1,0"},
        {"level 49 fills world 5", 49, "Theme05", 49, 4, 0, false, noCars, "0,0,0", 5100, "Theme05",
         50, 4, "0,0", 1, "0,0,0"},
    };
    for (const ProgressionCase& c : cases) {
        SCOPED_TRACE(c.name);
        prefs().DeleteAll();
        // Static run state outlives the scene and the store, so it is reset for each row, and
        // before the theme is seeded so that the reset cannot undo the seed.
        StaticVariables::ResetRunState();
        StaticVariables::UnlockedTheme = c.theme;
        prefs().SetInt(std::string(c.theme) + "UnlockedLevels", c.counter);
        prefs().SetInt("WorldCount", c.worlds);
        prefs().SetInt("TotalCoins", 1000);
        prefs().SetString(MyGamePrefs::UnlockedCars, c.ownedCars);
        // The text 0,0,0 is the preference key itself; the value has the same form, with the first
        // mark set by the level 40 bonus and the second by the level 50 one.
        prefs().SetString("0,0,0", c.bonusFlags);

        Complete(c.level, c.picked, c.watch ? Offer::Watch : Offer::Decline);

        EXPECT_EQ(prefs().GetInt("TotalCoins", 0), 1000 + c.balanceGain);
        EXPECT_EQ(StaticVariables::UnlockedTheme, c.themeAfter);
        EXPECT_EQ(Counter(c.themeAfter), c.counterAfter);
        EXPECT_EQ(prefs().GetInt("WorldCount", 0), c.worldsAfter);
        EXPECT_EQ(StaticVariables::_iUnlockCarBools(), c.carFlagsAfter);
        EXPECT_EQ(StaticVariables::_iSelectedVechicle(), c.selectedVehicleAfter);
        EXPECT_EQ(prefs().GetString("0,0,0", ""), c.bonusFlagsAfter);
        EXPECT_EQ(MyGamePrefs::IsVehicleOwned(0), true) << "vehicle 0 stays owned";
    }
}

TEST_F(LevelCompleteTest, Level5SkipsTheOfferAndReportsTheNewWorldsCounter) {
    // Build() reads this flag while the scene loads, so it must be set before Complete() calls
    // Start().
    withServices = true;
    StaticVariables::UnlockedTheme = "Theme01";
    prefs().SetInt("Theme01UnlockedLevels", 5);
    prefs().SetInt("TotalCoins", 50);
    Complete(5, 0);
    EXPECT_FALSE(Active("DoubleCoinsOffer"));
    // With no offer to wait for, LC() settles the payment itself, and Theme01 still advances from
    // 5 to 6 although the next world opens.
    EXPECT_TRUE(ui().levelPaid());
    EXPECT_EQ(prefs().GetInt("Theme01UnlockedLevels", 0), 6);

    engine.Frame(kFrame);  // the client answers on the main thread
    ASSERT_FALSE(services->progress().empty());
    EXPECT_EQ(services->progress()[0].first, "achievement_unlock_10_levels");
    ASSERT_EQ(services->scores().size(), 1u);
    // The 50 coins seeded plus the level 5 reward of 700, with none picked up.
    EXPECT_EQ(services->scores()[0].second, 750) << "level 5 submits the balance after paying";

    Advance(1.0);
    EXPECT_TRUE(Active("UnlockNewWorld"));
    EXPECT_EQ(engine.FindIncludingInactive("UnlockNewWorldPicture")->GetComponent<Image>()->sprite,
              "World02");
}

TEST_F(LevelCompleteTest, TheVideoDoublesAndTheBreakdownCountsUp) {
    prefs().SetInt("Theme01UnlockedLevels", 2);
    Complete(2, 7, Offer::LeaveOpen);
    // The offer names the level reward alone; the 7 picked coins join in the doubled total, 2 *
    // (300 + 7) = 614. The breakdown lines further down keep the undoubled 7 and 300.
    EXPECT_EQ(TextOf("TxtTotalScoreLC2"), "300 COINS");
    EXPECT_TRUE(Active("DoubleCoinsOffer"));
    ui().Success_2XLCCoins();
    EXPECT_FALSE(Active("DoubleCoinsOffer"));
    EXPECT_TRUE(Active("LevelComplete"));
    EXPECT_TRUE(ui().VideoReward_2x);

    Advance(0.5 + 0.15);
    EXPECT_EQ(TextOf("TxtTotalScoreLC"), "TOTAL REWARDS : 0") << "counting starts 0.65 s in";
    // This stops about 0.9 s after the page opened, partway through the count, so the text must be
    // neither the start nor the end value. By 1.2 s it has to be finished.
    Advance(0.25);
    const std::string halfway = TextOf("TxtTotalScoreLC");
    EXPECT_NE(halfway, "TOTAL REWARDS : 0");
    EXPECT_NE(halfway, "TOTAL REWARDS : 614");
    Advance(0.3);
    EXPECT_EQ(TextOf("TxtTotalScoreLC"), "TOTAL REWARDS : 614");
    EXPECT_EQ(TextOf("collectedCoins"), "7");
    EXPECT_EQ(TextOf("eachLevelBonus"), "300");
}

// Level 3 pays 500 + 4 = 504 on the decline. The calls after it must change neither the balance
// nor the multiplier, which stays at 1.
TEST_F(LevelCompleteTest, ALevelPaysOnceWhateverArrivesAfterItsPage) {
    prefs().SetInt("TotalCoins", 0);
    Complete(3, 4);  // declined
    const int paid = prefs().GetInt("TotalCoins", 0);
    EXPECT_EQ(paid, 504);
    ui().LCPage();             // the decline button pressed again
    ui().Success_2XLCCoins();  // a video that closes late
    EXPECT_EQ(prefs().GetInt("TotalCoins", 0), paid);
    EXPECT_EQ(ui().LC2Xcoins, 1);
}

TEST_F(LevelCompleteTest, TheFinishJingleAndHudComeTwoSecondsAfterLC) {
    prefs().SetInt("SelectedLevel", 3);
    Start();
    // With the HUD hidden first, LC() holds the offer back for two seconds. The other tests skip
    // this call and find the offer open without running a frame.
    ui().InGameDisable();  // as the finish camera trigger does
    ui().LC();
    Advance(1.9);
    EXPECT_FALSE(Active("OurCanvas"));
    EXPECT_FALSE(Active("DoubleCoinsOffer"));
    Advance(0.15);
    EXPECT_TRUE(Active("OurCanvas"));
    EXPECT_TRUE(Active("DoubleCoinsOffer"));
    EXPECT_FALSE(Active("RccCanvas"));
}

TEST_F(LevelCompleteTest, OneTimePopUpsSlideInOneSecondAfterThePage) {
    StaticVariables::UnlockedTheme = "Theme04";
    Complete(40, 0);
    auto* message = engine.FindIncludingInactive("coinsRewardTextTMP")->GetComponent<StyledText>();
    // The text is filled in when the page opens, a second before the pop-up becomes active, so the
    // lookup has to include inactive objects.
    EXPECT_EQ(message->text, "YOU HAVE EARNED 2000 AS BONUS");
    Advance(0.9);
    EXPECT_FALSE(Active("CoinsReward"));
    Advance(0.15);
    EXPECT_TRUE(Active("CoinsReward"));
}

TEST_F(LevelCompleteTest, TheSpecialVehicleDoublesLevel20Once) {
    StaticVariables::UnlockedTheme = "Theme02";
    prefs().SetInt("TotalCoins", 0);
    prefs().SetInt("SelectedLevel", 20);
    Start();
    // Start() builds a new handler and a new vehicle, so this list has to be filled after every
    // load, as it is again for the second run.
    ui().SpecificCar = {Ref<GameObject>(vehicle), Ref<GameObject>()};
    hud.coins->collectedCoins = 10;
    ui().LC();
    ui().LCPage();
    EXPECT_EQ(ui().Current2xValue, 2);
    EXPECT_EQ(prefs().GetInt("TotalCoins", 0), 2 * (2200 + 10));
    EXPECT_EQ(prefs().GetString("0,0,0,0", ""), "1,0,0,0");

    // The mark stored under 0,0,0,0 survives the reload, so the same vehicle now earns the plain
    // 2200 and not 4400.
    prefs().SetInt("TotalCoins", 0);
    Start();
    ui().SpecificCar = {Ref<GameObject>(vehicle), Ref<GameObject>()};
    ui().LC();
    ui().LCPage();
    EXPECT_EQ(prefs().GetInt("TotalCoins", 0), 2200) << "the second time pays once";
}

TEST_F(LevelCompleteTest, CompletionRecordKeepsEarlierMarksWhenTheSceneStartsOnItsOwn) {
    std::string stored = LevelComplettion::DefaultStamp();
    stored[3] = '1';
    prefs().SetString("LevelsStamp", stored);
    prefs().SetInt("CompletedLevels", 1);
    // Confirms that no menu has loaded the record into memory, so the completion has to start from
    // the stored stamp. Starting from a blank one would lose the mark for level 3.
    ASSERT_TRUE(StaticVariables::_levelsString.empty());

    Complete(1, 0);
    std::string expected = stored;
    expected[1] = '1';
    EXPECT_EQ(prefs().GetString("LevelsStamp", ""), expected);
    EXPECT_EQ(prefs().GetInt("CompletedLevels", 0), 2);

    Complete(1, 0);
    EXPECT_EQ(prefs().GetString("LevelsStamp", ""), expected);
    EXPECT_EQ(prefs().GetInt("CompletedLevels", 0), 2) << "a replay is not counted";
}

// A full stamp has 51 characters, a leading 9 and one for each of 50 levels, and level 12 sits at
// index 12, beyond the four stored here. The three marks are the old ones at 2 and 3 and the new
// one.
TEST_F(LevelCompleteTest, AShortStoredStampIsPaddedBeforeItIsMarked) {
    prefs().SetString("LevelsStamp", "9011");
    Complete(12, 0);
    const std::string stamp = prefs().GetString("LevelsStamp", "");
    ASSERT_EQ(stamp.size(), 51u);
    EXPECT_EQ(stamp.substr(0, 4), "9011");
    EXPECT_EQ(stamp[12], '1');
    EXPECT_EQ(std::count(stamp.begin(), stamp.end(), '1'), 3);
}

TEST_F(LevelCompleteTest, ALevelOutsideTheGameRecordsAndPaysNothing) {
    // The error is part of the expected result. Level 0 pays neither a reward nor the 5 picked
    // coins, and no stamp is created for it.
    sw::test::ExpectErrors expected({"is not a level"});
    prefs().SetInt("TotalCoins", 10);
    Complete(0, 5);
    EXPECT_FALSE(prefs().HasKey("LevelsStamp"));
    EXPECT_EQ(prefs().GetInt("TotalCoins", 0), 10);
}

TEST_F(LevelCompleteTest, ThePopUpDoubleRewardShowsOnceAndHidesItsButton) {
    Complete(2, 7);
    // The button gets a parent of its own because LevelDoubleReward() hides the parent, not just
    // the button.
    GameObject* holder =
        engine.CreateObject("DoubleRewardHolder", &engine.Find("LevelComplete")->transform());
    GameObject* button = engine.CreateObject("BTnDoubleReward", &holder->transform());
    ui().BTnDoubleReward = Ref<GameObject>(button);
    ui().LevelDoubleReward();
    EXPECT_EQ(TextOf("TxtTotalScoreLC"), "614");
    EXPECT_FALSE(holder->activeSelf());
    // A second call that counted again would show 2 * (300 + 100) = 800; the unchanged 614 proves
    // it is ignored.
    hud.coins->collectedCoins = 100;
    ui().LevelDoubleReward();
    EXPECT_EQ(TextOf("TxtTotalScoreLC"), "614");
}

}  // namespace
}  // namespace sw::game
