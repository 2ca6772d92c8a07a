#include "platform/services/local_game_services.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/log.hpp"
#include "platform/core/main_thread_queue.hpp"

namespace sw {
namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

const char* FileName(int file) {
    static const char* const kNames[] = {"profile.json", "leaderboards.json", "achievements.json"};
    return kNames[file];
}

}  // namespace

LocalGameServices::LocalGameServices(MainThreadQueue& mainThread, LocalGameServicesDef def)
    : mainThread_(mainThread), def_(std::move(def)) {}

std::shared_ptr<LocalGameServices> LocalGameServices::FromConfig(MainThreadQueue& mainThread,
                                                                 const std::string& dataDir,
                                                                 const Json& config) {
    LocalGameServicesDef def{.dataDir = dataDir};
    if (config.is_object() && config.contains("gameServices") &&
        config["gameServices"].is_object()) {
        const Json& gs = config["gameServices"];
        if (gs.contains("signInFails") && gs["signInFails"].is_boolean())
            def.signInFails = gs["signInFails"].get<bool>();
        if (gs.contains("playerName") && gs["playerName"].is_string())
            def.playerName = gs["playerName"].get<std::string>();
    }
    return std::make_shared<LocalGameServices>(mainThread, std::move(def));
}

std::string LocalGameServices::directory() const {
    return (fs::path(def_.dataDir) / "game_services").string();
}

std::string LocalGameServices::PathOf(File file) const {
    return (fs::path(directory()) / FileName(static_cast<int>(file))).string();
}

void LocalGameServices::Initialize(const GameServicesConfig& config) {
    config_ = config;
    if (initialized_) return;
    initialized_ = true;
    LoadAll();
    Trace("started");
}

void LocalGameServices::LoadAll() {
    const Json profile = Load(File::Profile);
    if (profile.is_object()) {
        knownOnThisDevice_ = profile.value("knownOnThisDevice", false);
        playerId_ = profile.value("playerId", std::string());
    }
    const Json boards = Load(File::Leaderboards);
    if (boards.is_object()) {
        for (const auto& [id, entry] : boards.items()) {
            if (!entry.is_object()) continue;
            leaderboards_[id] = LeaderboardEntry{entry.value("best", std::int64_t{0}),
                                                 entry.value("last", std::int64_t{0}),
                                                 entry.value("submissions", 0)};
        }
    }
    const Json achievements = Load(File::Achievements);
    if (achievements.is_object()) {
        for (const auto& [id, entry] : achievements.items()) {
            if (entry.is_object()) achievements_[id] = entry.value("percent", 0.0);
        }
    }
}

Json LocalGameServices::Load(File file) const {
    const std::string path = PathOf(file);
    std::error_code error;
    if (!fs::exists(path, error)) return Json::object();
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    Json value = Json::parse(text.str(), nullptr, false);
    if (in && !value.is_discarded() && value.is_object()) return value;

    // Keep the bytes for whoever wants to look at them; this part starts afresh.
    std::string aside = path + ".unreadable";
    for (int counter = 2; fs::exists(aside, error); ++counter)
        aside = path + ".unreadable-" + std::to_string(counter);
    fs::rename(path, aside, error);
    Log::Error(
        path + ": not a JSON object; " +
        (error ? "could not move it aside (" + error.message() + ")" : "moved it to " + aside) +
        " and started afresh");
    return Json::object();
}

bool LocalGameServices::Save(File file, const Json& value) const {
    const std::string path = PathOf(file);
    const std::string temporary = path + ".tmp";
    std::error_code error;
    fs::create_directories(directory(), error);
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << value.dump(2) << "\n";
        out.flush();
        if (!out) {
            Log::Error(temporary + ": cannot write game-services data");
            return false;
        }
    }
    // A rename replaces the old file whole, so a crash mid-write never leaves half a file.
    fs::rename(temporary, path, error);
    if (error) {
        Log::Error(path + ": cannot replace game-services data: " + error.message());
        return false;
    }
    return true;
}

void LocalGameServices::SetDefaultLeaderboard(const std::string& leaderboardId) {
    defaultLeaderboard_ = leaderboardId;
}

void LocalGameServices::Authenticate(SignInMode mode, ResultCallback done) {
    if (!initialized_) {
        Log::Warning("game services: sign-in asked for before the client was started");
        Answer(std::move(done), false);
        return;
    }
    // Silent sign-in works only for a player who signed in here before, as on a phone.
    const bool allowed =
        !def_.signInFails && (mode == SignInMode::Interactive || knownOnThisDevice_);
    if (!allowed) {
        Trace(std::string(mode == SignInMode::Silent ? "silent" : "interactive") +
              " sign-in refused");
        Answer(std::move(done), false);
        return;
    }
    if (playerId_.empty()) playerId_ = "local-player-1";
    knownOnThisDevice_ = true;
    const bool saved = Save(File::Profile, Json{{"playerId", playerId_},
                                                {"displayName", def_.playerName},
                                                {"knownOnThisDevice", true}});
    authenticated_ = saved;
    Trace("signed in as " + def_.playerName);
    Answer(std::move(done), saved);
}

void LocalGameServices::ShowLeaderboardUI() {
    ++leaderboardViews_;
    Trace("leaderboard view of \"" + defaultLeaderboard_ + "\"");
}

void LocalGameServices::ShowAchievementsUI() {
    ++achievementViews_;
    Trace("achievements view");
}

void LocalGameServices::ReportProgress(const std::string& achievementId, double percent,
                                       ResultCallback done) {
    if (!authenticated_ || achievementId.empty()) {
        Answer(std::move(done), false);
        return;
    }
    // Progress never goes back, as on the real services.
    double& stored = achievements_[achievementId];
    stored = std::max(stored, std::clamp(percent, 0.0, 100.0));
    Json all = Json::object();
    for (const auto& [id, p] : achievements_) all[id] = {{"percent", p}, {"unlocked", p >= 100.0}};
    Answer(std::move(done), Save(File::Achievements, all));
}

void LocalGameServices::ReportScore(std::int64_t score, const std::string& leaderboardId,
                                    ResultCallback done) {
    if (!authenticated_ || leaderboardId.empty()) {
        Answer(std::move(done), false);
        return;
    }
    LeaderboardEntry& entry = leaderboards_[leaderboardId];
    entry.best = entry.submissions == 0 ? score : std::max(entry.best, score);
    entry.last = score;
    ++entry.submissions;
    Json all = Json::object();
    for (const auto& [id, e] : leaderboards_)
        all[id] = {{"best", e.best}, {"last", e.last}, {"submissions", e.submissions}};
    Answer(std::move(done), Save(File::Leaderboards, all));
}

std::optional<LocalGameServices::LeaderboardEntry> LocalGameServices::Leaderboard(
    const std::string& leaderboardId) const {
    auto it = leaderboards_.find(leaderboardId);
    if (it == leaderboards_.end()) return std::nullopt;
    return it->second;
}

double LocalGameServices::AchievementPercent(const std::string& achievementId) const {
    auto it = achievements_.find(achievementId);
    return it == achievements_.end() ? 0.0 : it->second;
}

bool LocalGameServices::AchievementUnlocked(const std::string& achievementId) const {
    return AchievementPercent(achievementId) >= 100.0;
}

void LocalGameServices::Answer(ResultCallback done, bool success) {
    if (!done) return;
    mainThread_.Post([done = std::move(done), success] { done(success); });
}

void LocalGameServices::Trace(const std::string& text) const {
    if (config_.debugLog) Log::Info("game services: " + text);
}

}  // namespace sw
