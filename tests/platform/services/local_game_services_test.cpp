#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/core/log.hpp"
#include "platform/core/main_thread_queue.hpp"
#include "platform/services/local_game_services.hpp"
#include "tests/support/expect_errors.hpp"
#include "tests/support/temp_dir.hpp"

namespace sw {
namespace {

struct LocalGameServicesTest : ::testing::Test {
    test::TempDir dir;
    MainThreadQueue queue;

    void SetUp() override { Log::SetStderrEnabled(false); }
    void TearDown() override { Log::SetStderrEnabled(true); }

    std::unique_ptr<LocalGameServices> Open(bool signInFails = false) {
        auto client = std::make_unique<LocalGameServices>(
            queue, LocalGameServicesDef{.dataDir = dir.str(), .signInFails = signInFails});
        client->Initialize(GameServicesClient::DefaultConfig());
        return client;
    }
    /// Signs in and returns the answer, which arrives only through the queue.
    std::optional<bool> SignIn(GameServicesClient& client, SignInMode mode) {
        std::optional<bool> answer;
        client.Authenticate(mode, [&answer](bool ok) { answer = ok; });
        EXPECT_FALSE(answer.has_value()) << "answered inside the call";
        queue.Drain();
        return answer;
    }
};

TEST_F(LocalGameServicesTest, SignInSucceedsUnlessConfiguredToFailAndSilentNeedsAnEarlierOne) {
    auto fresh = Open();
    EXPECT_EQ(SignIn(*fresh, SignInMode::Silent), false) << "nobody signed in on this device yet";
    EXPECT_FALSE(fresh->IsAuthenticated());
    EXPECT_EQ(SignIn(*fresh, SignInMode::Interactive), true);
    EXPECT_TRUE(fresh->IsAuthenticated());

    auto nextRun = Open();
    EXPECT_FALSE(nextRun->IsAuthenticated());
    EXPECT_EQ(SignIn(*nextRun, SignInMode::Silent), true);

    auto failing = Open(true);
    EXPECT_EQ(SignIn(*failing, SignInMode::Interactive), false);
    EXPECT_EQ(SignIn(*failing, SignInMode::Silent), false);
    EXPECT_FALSE(failing->IsAuthenticated());
}

TEST_F(LocalGameServicesTest, ScoresAndAchievementsPersistInTheDataDirectory) {
    {
        auto client = Open();
        std::optional<bool> refused;
        client->ReportScore(10, "board", [&](bool ok) { refused = ok; });
        queue.Drain();
        EXPECT_EQ(refused, false) << "signed out: dropped";
        ASSERT_EQ(SignIn(*client, SignInMode::Interactive), true);
        client->ReportScore(1500, "board", {});
        client->ReportScore(900, "board", {});
        client->ReportProgress("ten_levels", 100.0, {});
        client->ReportProgress("halfway", 40.0, {});
        client->ReportProgress("halfway", 20.0, {});
        queue.Drain();
    }
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "game_services" / "leaderboards.json"));

    auto reopened = Open();
    const auto board = reopened->Leaderboard("board");
    ASSERT_TRUE(board.has_value());
    EXPECT_EQ(board->best, 1500);
    EXPECT_EQ(board->last, 900);
    EXPECT_EQ(board->submissions, 2);
    EXPECT_TRUE(reopened->AchievementUnlocked("ten_levels"));
    EXPECT_DOUBLE_EQ(reopened->AchievementPercent("halfway"), 40.0) << "progress never goes back";
    EXPECT_FALSE(reopened->AchievementUnlocked("halfway"));
}

TEST_F(LocalGameServicesTest, AnUnreadableFileIsMovedAsideAndThatPartStartsAfresh) {
    {
        auto client = Open();
        ASSERT_EQ(SignIn(*client, SignInMode::Interactive), true);
        client->ReportProgress("ten_levels", 100.0, {});
        client->ReportScore(5, "board", {});
        queue.Drain();
    }
    const auto achievements = dir.path() / "game_services" / "achievements.json";
    std::ofstream(achievements, std::ios::trunc) << "{ not json";
    sw::test::ExpectErrors expected({"achievements.json: not a JSON object"});

    auto client = Open();
    EXPECT_FALSE(client->AchievementUnlocked("ten_levels"));
    EXPECT_TRUE(client->Leaderboard("board").has_value()) << "the other files are untouched";
    EXPECT_TRUE(std::filesystem::exists(achievements.string() + ".unreadable"));
    EXPECT_EQ(SignIn(*client, SignInMode::Silent), true) << "the profile still knows the player";
}

TEST_F(LocalGameServicesTest, HostSettingsCanMakeSignInFail) {
    const auto config = nlohmann::json::parse(R"({"gameServices": {"signInFails": true}})");
    auto client = LocalGameServices::FromConfig(queue, dir.str(), config);
    client->Initialize({});
    EXPECT_EQ(SignIn(*client, SignInMode::Interactive), false);
    auto defaults = LocalGameServices::FromConfig(queue, dir.str(), nlohmann::json::object());
    defaults->Initialize({});
    EXPECT_EQ(SignIn(*defaults, SignInMode::Interactive), true);
}

}  // namespace
}  // namespace sw
