/*
 * Drives the Play services handler against a fake client and reads back what the client was asked
 * to do. SetUp installs the client, then Create() adds the handler and runs the frame that starts
 * it, so a test that needs a different client has to swap it before Create(). Sign-in answers
 * arrive in a later frame, which Settle() provides. Preferences live in the engine, and so outlast
 * a handler that is destroyed and created again.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/services/play_services_handler.hpp"
#include "game/state/static_variables.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/services/fake_game_services.hpp"

namespace sw::game {
namespace {

struct PlayServicesTest : ::testing::Test {
    // Must stay above `client`, whose initialiser uses the engine's main thread.
    Engine engine;
    std::shared_ptr<FakeGameServices> client =
        std::make_shared<FakeGameServices>(engine.mainThread());
    PlayServicesHandler* handler = nullptr;

    void SetUp() override {
        Log::SetStderrEnabled(false);
        StaticVariables::ResetRunState();
        engine.SetService<GameServicesClient>(client);
    }
    void TearDown() override {
        // Objects go while the client and the engine are still alive, and before error output is
        // switched back on.
        engine.DestroyAll();
        Log::SetStderrEnabled(true);
    }
    // Can be called again after DestroyAll(): it replaces `handler`, which would otherwise point
    // at a destroyed component.
    void Create() {
        handler = engine.CreateObject("PlayServices")->AddComponent<PlayServicesHandler>();
        engine.Frame(1.0 / 60);  // starts the client
    }
    void Settle() { engine.Frame(1.0 / 60); }
};

TEST_F(PlayServicesTest, StartingSetsUpTheClient) {
    Create();
    EXPECT_EQ(PlayServicesHandler::instance, handler);
    EXPECT_EQ(client->initializeCount(), 1);
    EXPECT_TRUE(client->config().debugLog);
    EXPECT_TRUE(client->active());
    EXPECT_EQ(client->defaultLeaderboard(), handler->LeaderBoardID);
}

TEST_F(PlayServicesTest, TheFirstRunSignsInInteractivelyOnceAndLaterRunsSilently) {
    Create();
    handler->CheckAutoSignIn();
    // The second call in the same run must add no request, so the list below still has one entry.
    handler->CheckAutoSignIn();
    ASSERT_EQ(client->signIns().size(), 1u);
    EXPECT_EQ(client->signIns()[0].mode, SignInMode::Interactive);
    EXPECT_EQ(engine.prefs().GetString("IsGoogleAuthenticate", "false"), "false")
        << "stored only once the answer arrives";
    Settle();
    EXPECT_EQ(engine.prefs().GetString("IsGoogleAuthenticate", ""), "true");

    // Plays a second run: the old handler is gone while the stored "true" and the client remain.
    // The client is signed out again by hand, and its list keeps the first request, so the new one
    // is entry 1.
    engine.DestroyAll();
    client->SetAuthenticated(false);
    Create();
    handler->CheckAutoSignIn();
    ASSERT_EQ(client->signIns().size(), 2u);
    EXPECT_EQ(client->signIns()[1].mode, SignInMode::Silent);
}

TEST_F(PlayServicesTest, AFailedSignInStoresNothing) {
    client->signInSucceeds = false;
    Create();
    handler->CheckAutoSignIn();
    Settle();
    // HasKey is asked because a read with a default could not tell a stored "false" from no entry.
    EXPECT_FALSE(engine.prefs().HasKey("IsGoogleAuthenticate"));
    // The check counts as done even though the sign-in failed.
    EXPECT_TRUE(handler->IsCheckedSignIn);
}

TEST_F(PlayServicesTest, ViewsWhileSignedOutStartTheSignInInstead) {
    // Holding the answer back keeps the client signed out, so the second view also turns into a
    // sign-in request and two are recorded.
    client->answerSignInAtOnce = false;
    Create();
    handler->ShowLeaderBoards();
    handler->ShowAchievements();
    EXPECT_EQ(client->leaderboardViewsShown(), 0);
    EXPECT_EQ(client->achievementViewsShown(), 0);
    ASSERT_EQ(client->signIns().size(), 2u);
    EXPECT_EQ(client->signIns()[0].mode, SignInMode::Interactive);

    client->SetAuthenticated(true);
    handler->ShowLeaderBoards();
    handler->ShowAchievements();
    EXPECT_EQ(client->leaderboardViewsShown(), 1);
    EXPECT_EQ(client->achievementViewsShown(), 1);
}

TEST_F(PlayServicesTest, LevelAchievementsByTheCompletedLevel) {
    struct Case {
        int level;
        std::vector<std::string> reported;
    };
    Create();
    // Achievements add up: level 30 reports the one for 10 and the one for 30, in that order. The
    // table reads the IDs from the handler, so it has to come after Create().
    const Case cases[] = {
        {9, {}},
        {10, {handler->Achievement10Levels}},
        {30, {handler->Achievement10Levels, handler->Achievement30Levels}},
        {50,
         {handler->Achievement10Levels, handler->Achievement30Levels,
          handler->Achievement50Levels}},
    };
    client->SetAuthenticated(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The client's list grows across the cases, so each case looks only at what was added
        // after this point. Level 10 leaves one entry, and level 30 is then read from index 1.
        const std::size_t before = client->progress().size();
        engine.prefs().SetInt("SelectedLevel", c.level);
        handler->CheckAchivements();
        std::vector<std::string> reported;
        for (std::size_t i = before; i < client->progress().size(); ++i) {
            reported.push_back(client->progress()[i].first);
            EXPECT_EQ(client->progress()[i].second, 100.0);
        }
        EXPECT_EQ(reported, c.reported);
    }
}

TEST_F(PlayServicesTest, ReportsWhileSignedOutAreDropped) {
    Create();
    handler->SubmitScoreToLB(500);
    handler->CheckAchivements();
    handler->OncallAchievement("x");
    EXPECT_TRUE(client->scores().empty());
    EXPECT_TRUE(client->progress().empty());

    client->SetAuthenticated(true);
    // The list holds one score after this, so the 500 submitted while signed out was dropped and
    // not kept for later.
    handler->SubmitScoreToLB(500);
    ASSERT_EQ(client->scores().size(), 1u);
    EXPECT_EQ(client->scores()[0], std::make_pair(handler->LeaderBoardID, std::int64_t{500}));
}

TEST_F(PlayServicesTest, WithoutAClientEverythingIsSkipped) {
    // Replaces the fixture's client with a null one before the handler starts. The fixture still
    // holds its own, which must see no request.
    engine.SetService<GameServicesClient>(std::shared_ptr<GameServicesClient>());
    Create();
    handler->CheckAutoSignIn();
    handler->ShowLeaderBoards();
    handler->SubmitScoreToLB(5);
    EXPECT_TRUE(client->signIns().empty());
}

}  // namespace
}  // namespace sw::game
