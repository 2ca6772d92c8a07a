/*
 * Checks the game services that keep their data in local files: sign-in, scores, achievements, and
 * recovery from files that cannot be used. Each client opened on the fixture's folder stands for
 * one start of the game, so what a later client knows must have come from the files under
 * game_services. Answers come back through the main-thread queue, and a test sees them only after
 * draining it. The recovery tests write a bad file first, then open a client and expect one logged
 * error and the file moved aside.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/core/main_thread_queue.hpp"
#include "platform/services/local_game_services.hpp"
#include "tests/support/expect_errors.hpp"
#include "tests/support/temp_dir.hpp"

namespace sw {
namespace {

// Folder and queue belong to the fixture, so they outlive the clients the tests create and are
// shared by all clients of one test.
struct LocalGameServicesTest : ::testing::Test {
    test::TempDir dir;
    MainThreadQueue queue;

    void SetUp() override { Log::SetStderrEnabled(false); }
    void TearDown() override { Log::SetStderrEnabled(true); }

    // Plays one start of the game on the shared folder and hands the client out already
    // initialized.
    std::unique_ptr<LocalGameServices> Open(bool signInFails = false) {
        auto client = std::make_unique<LocalGameServices>(
            queue, LocalGameServicesDef{.dataDir = dir.str(), .signInFails = signInFails});
        client->Initialize(GameServicesClient::DefaultConfig());
        return client;
    }
    /// Signs in and returns the answer, which arrives only through the queue.
    std::optional<bool> SignIn(GameServicesClient& client, SignInMode mode) {
        // Empty means that no answer came, which differs from a refusal: comparing an empty
        // optional with false fails too, so a lost callback cannot pass for a failed sign-in.
        std::optional<bool> answer;
        client.Authenticate(mode, [&answer](bool ok) { answer = ok; });
        EXPECT_FALSE(answer.has_value()) << "answered inside the call";
        // Runs the callback while `answer` is still alive; it holds a reference to this local, so
        // the drain has to come before the return.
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

    // The device remembers the player, but not the session: a new client starts signed out and the
    // silent sign-in then succeeds without asking.
    auto nextRun = Open();
    EXPECT_FALSE(nextRun->IsAuthenticated());
    EXPECT_EQ(SignIn(*nextRun, SignInMode::Silent), true);

    // The player is known on this device by now, so the silent refusal below comes from the
    // setting alone.
    auto failing = Open(true);
    EXPECT_EQ(SignIn(*failing, SignInMode::Interactive), false);
    EXPECT_EQ(SignIn(*failing, SignInMode::Silent), false);
    EXPECT_FALSE(failing->IsAuthenticated());
}

// Every start signs in; only a sign-in that changes the profile may rewrite its file
// (the rewrite replaces the file, so its inode tells).
TEST_F(LocalGameServicesTest, ASignInThatChangesNothingLeavesTheProfileFileAlone) {
    const std::string profile = dir.str() + "/game_services/profile.json";
    // Gives 0 for a missing file, which the check after the first sign-in relies on.
    auto inode = [&profile] {
        struct stat info {};
        return ::stat(profile.c_str(), &info) == 0 ? info.st_ino : ino_t{0};
    };
    // The temporary client lives until the end of the statement, long enough for the drain inside
    // SignIn, and is gone before the inode is read.
    ASSERT_EQ(SignIn(*Open(), SignInMode::Interactive), true);
    const ino_t written = inode();
    ASSERT_NE(written, ino_t{0}) << "the first sign-in stored no profile";

    // Checked after each: two rewrites could hand the first inode back.
    for (const SignInMode mode : {SignInMode::Silent, SignInMode::Interactive}) {
        EXPECT_EQ(SignIn(*Open(), mode), true);
        EXPECT_EQ(inode(), written) << "a sign-in that changed nothing rewrote the profile";
    }

    // Another name is a change, and it is stored.
    auto renamed = std::make_unique<LocalGameServices>(
        queue, LocalGameServicesDef{.dataDir = dir.str(), .playerName = "Racer"});
    renamed->Initialize(GameServicesClient::DefaultConfig());
    // Silent is enough to store the new name, as the earlier sign-ins made the player known here.
    EXPECT_EQ(SignIn(*renamed, SignInMode::Silent), true);
    EXPECT_NE(inode(), written);
    std::ifstream in(profile);
    EXPECT_EQ(nlohmann::json::parse(in).value("displayName", ""), "Racer");
}

TEST_F(LocalGameServicesTest, ScoresAndAchievementsPersistInTheDataDirectory) {
    {
        auto client = Open();
        std::optional<bool> refused;
        // This score must leave no trace: the board below counts 2 submissions, not 3.
        client->ReportScore(10, "board", [&](bool ok) { refused = ok; });
        queue.Drain();
        EXPECT_EQ(refused, false) << "signed out: dropped";
        ASSERT_EQ(SignIn(*client, SignInMode::Interactive), true);
        // An empty callback is allowed: the report is still carried out, with nobody told of the
        // result.
        client->ReportScore(1500, "board", {});
        // A lower score after a higher one separates the fields: best stays 1500, last becomes 900
        // and both are counted.
        client->ReportScore(900, "board", {});
        client->ReportProgress("ten_levels", 100.0, {});
        client->ReportProgress("halfway", 40.0, {});
        // Going from 40 to 20 must change nothing; the reopened client still reads 40.
        client->ReportProgress("halfway", 20.0, {});
        queue.Drain();
    }
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "game_services" / "leaderboards.json"));

    // Reads scores and achievements without signing in: only reporting needs a signed-in player.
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
    // The temporary stream closes at the end of the statement, so the broken text is on disk
    // before the client opens it.
    std::ofstream(achievements, std::ios::trunc) << "{ not json";
    // Set up before the client, because the files are read and the error is logged while it opens.
    sw::test::ExpectErrors expected({"achievements.json: not valid JSON"});

    auto client = Open();
    EXPECT_FALSE(client->AchievementUnlocked("ten_levels"));
    EXPECT_TRUE(client->Leaderboard("board").has_value()) << "the other files are untouched";
    EXPECT_TRUE(std::filesystem::exists(achievements.string() + ".unreadable"));
    EXPECT_EQ(SignIn(*client, SignInMode::Silent), true) << "the profile still knows the player";
}

// Well-formed JSON of the wrong shape used to throw on every launch; a FIFO would block it.
TEST_F(LocalGameServicesTest, AFileOfTheWrongShapeIsMovedAsideNamingThePathAndTheValue) {
    // Each row breaks one file, either in a single value or in its outermost shape; the message
    // has to name the file, the path to the value where there is one, and what was expected.
    const struct {
        const char* file;
        const char* text;  // nullptr: a FIFO
        const char* logged;
    } cases[] = {
        {"profile.json", R"({"playerId": 5})", "profile.json: playerId: expected a text, got 5"},
        {"profile.json", R"({"knownOnThisDevice": "yes"})",
         "profile.json: knownOnThisDevice: expected true or false, got \"yes\""},
        {"leaderboards.json", R"({"board": {"best": "lots"}})",
         "leaderboards.json: board.best: expected a whole number, got \"lots\""},
        {"leaderboards.json", R"({"board": 7})",
         "leaderboards.json: board: expected a JSON object"},
        {"achievements.json", R"([1, 2])", "achievements.json: expected a JSON object"},
        {"profile.json", nullptr, "profile.json: refused: a FIFO"},
    };
    for (const auto& c : cases) {
        const auto folder = dir.path() / "game_services";
        // Starts each row from an empty folder, otherwise an .unreadable file left by an earlier
        // row for the same name could satisfy the check below.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const auto path = folder / c.file;
        if (c.text) {
            std::ofstream(path) << c.text;
        } else {
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        }
        // Declared outside the block so the client can still sign in after the expected-error
        // scope has closed.
        std::unique_ptr<LocalGameServices> client;
        {
            sw::test::ExpectErrors expected(c.logged);
            client = Open();
            // Exactly one error: the other files are merely absent, which is no error.
            EXPECT_EQ(expected.seen().size(), 1u) << c.file;
        }
        // symlink_status looks at the directory entry itself, so the check works for the FIFO row
        // without opening anything.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path)));
        EXPECT_TRUE(std::filesystem::exists(
            std::filesystem::symlink_status(path.string() + ".unreadable")));
        // Interactive, because a silent sign-in would need the stored profile, which is missing in
        // these folders.
        EXPECT_EQ(SignIn(*client, SignInMode::Interactive), true) << "starts afresh";
    }
}

TEST_F(LocalGameServicesTest, HostSettingsCanMakeSignInFail) {
    const auto config = nlohmann::json::parse(R"({"gameServices": {"signInFails": true}})");
    auto client = LocalGameServices::FromConfig(queue, dir.str(), config);
    client->Initialize({});
    EXPECT_EQ(SignIn(*client, SignInMode::Interactive), false);
    // Without a gameServices section the sign-in works, so failing has to be asked for.
    auto defaults = LocalGameServices::FromConfig(queue, dir.str(), nlohmann::json::object());
    defaults->Initialize({});
    EXPECT_EQ(SignIn(*defaults, SignInMode::Interactive), true);
}

}  // namespace
}  // namespace sw
