/*
 * Plays the part of an online game service on the device, with a sign-in, leaderboards and
 * achievements held in memory and mirrored in JSON files. Initialize has to come first: it loads
 * the files into members, and Authenticate refuses before it. Reports are taken once Authenticate
 * has succeeded; each changes its map in memory, rewrites the whole file through Save and passes
 * Save's result to the caller. Results go back through Answer, which posts to the main-thread
 * queue. Load checks a file's shape before anything is used and sets a misfit aside.
 */
#include "platform/services/local_game_services.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "platform/core/field_traits.hpp"
#include "platform/core/json_reader.hpp"
#include "platform/core/log.hpp"
#include "platform/core/main_thread_queue.hpp"
#include "platform/core/regular_file.hpp"

namespace sw {
namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

const char* FileName(int file) {
    // Indexed by the value of File; MisfitOf counts on the same order, with 0 for the profile and
    // 1 for the leaderboards.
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
    // Keys are tested before they are read, because [] on a const object must not be given a
    // missing key. A setting of the wrong type is passed over and its default stays.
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
    // A second call still takes the new config, such as its debugLog, but does not read the files
    // again over what is in memory.
    config_ = config;
    if (initialized_) return;
    initialized_ = true;
    LoadAll();
    Trace("started");
}

void LocalGameServices::LoadAll() {
    const Json profile = Load(File::Profile);
    // Kept as text for Authenticate to compare with. The library sorts an object's keys, so their
    // order in the file does not matter; without a file this is {} and the first sign-in writes
    // one.
    savedProfile_ = profile.dump();
    knownOnThisDevice_ = profile.value("knownOnThisDevice", false);
    playerId_ = profile.value("playerId", std::string());
    const Json boards = Load(File::Leaderboards);
    for (const auto& [id, entry] : boards.items()) {
        leaderboards_[id] =
            LeaderboardEntry{entry.value("best", std::int64_t{0}),
                             entry.value("last", std::int64_t{0}), entry.value("submissions", 0)};
    }
    const Json achievements = Load(File::Achievements);
    for (const auto& [id, entry] : achievements.items()) {
        // unlocked is not read back: it follows from percent and is worked out anew at each save.
        achievements_[id] = entry.value("percent", 0.0);
    }
}

namespace {

using FieldKind = bool (Json::*)() const noexcept;

// Where `value` does not have the shape this client reads, the path inside it and what is
// there; "" when it fits. Checked before any value is taken, so a wrong type is a file to
// move aside rather than an exception on every launch.
std::string MisfitOf(int file, const Json& value) {
    if (!value.is_object()) return "expected a JSON object, got " + JsonKind(value);
    struct Expected {
        const char* key;
        FieldKind is;
        const char* what;
    };
    static const Expected kProfile[] = {{"playerId", &Json::is_string, "a text"},
                                        {"displayName", &Json::is_string, "a text"},
                                        {"knownOnThisDevice", &Json::is_boolean, "true or false"}};
    static const Expected kBoard[] = {{"best", &Json::is_number_integer, "a whole number"},
                                      {"last", &Json::is_number_integer, "a whole number"},
                                      {"submissions", &Json::is_number_integer, "a whole number"}};
    static const Expected kAchievement[] = {{"percent", &Json::is_number, "a number"},
                                            {"unlocked", &Json::is_boolean, "true or false"}};
    // A missing field passes, as LoadAll has a default for those it reads; a present one must be
    // of its kind. A best of "12" in board daily yields daily.best: expected a whole number, got
    // "12".
    auto check = [](const Json& object, const std::string& at, const auto& fields) -> std::string {
        for (const Expected& f : fields) {
            if (object.contains(f.key) && !(object[f.key].*f.is)()) {
                return at + f.key + ": expected " + f.what + ", got " + object[f.key].dump();
            }
        }
        return {};
    };
    if (file == 0) return check(value, "", kProfile);
    for (const auto& [id, entry] : value.items()) {
        if (!entry.is_object()) return id + ": expected a JSON object, got " + JsonKind(entry);
        std::string misfit =
            file == 1 ? check(entry, id + ".", kBoard) : check(entry, id + ".", kAchievement);
        if (!misfit.empty()) return misfit;
        // submissions is read as an int. The parser stores a number from 0 up as unsigned, tested
        // here against the top, and a negative one as signed, tested against 0. So 3000000000 is
        // refused as above 2147483647, where a narrowing read would have wrapped.
        if (file == 1 && entry.contains("submissions") &&
            (entry["submissions"].is_number_unsigned()
                 ? entry["submissions"].get<std::uint64_t>() > std::uint64_t{INT32_MAX}
                 : entry["submissions"].get<std::int64_t>() < 0)) {
            return id + ".submissions: out of range, got " + entry["submissions"].dump();
        }
    }
    return {};
}

}  // namespace

Json LocalGameServices::Load(File file) const {
    const std::string path = PathOf(file);
    std::error_code error;
    // symlink_status does not follow links, so a dangling link counts as present and takes the
    // path below instead of passing for a missing file.
    if (!fs::exists(fs::symlink_status(path, error))) return Json::object();
    std::string reason;
    try {
        const Json value = JsonReader::ParseFile(path);
        reason = MisfitOf(static_cast<int>(file), value);
        if (reason.empty()) return value;
    } catch (const JsonReadError& e) {
        reason = e.what();
        // The reader names the file itself; the log line below does too.
        if (reason.rfind(path + ": ", 0) == 0) reason = reason.substr(path.size() + 2);
    }

    // Keep the bytes for whoever wants to look at them; this part starts afresh.
    std::string aside = path + ".unreadable";
    // rename would replace an older file of that name, so the first free one is looked for:
    // .unreadable, then .unreadable-2, .unreadable-3.
    for (int counter = 2; fs::exists(fs::symlink_status(aside, error)); ++counter)
        aside = path + ".unreadable-" + std::to_string(counter);
    fs::rename(path, aside, error);
    Log::Error(
        path + ": " + reason + "; " +
        (error ? "could not move it aside (" + error.message() + ")" : "moved it to " + aside) +
        " and started afresh");
    return Json::object();
}

bool LocalGameServices::Save(File file, const Json& value) const {
    const std::string path = PathOf(file);
    std::error_code error;
    fs::create_directories(directory(), error);
    // Written beside the file and renamed over it, so a crash never leaves half a file;
    // never through a link planted in the data directory.
    std::string why;
    // The profile is only who signed in here, which a sign-in makes again; scores and
    // achievements were earned and must survive a power cut.
    const auto durability = file == File::Profile ? RegularFile::Durability::Crash
                                                  : RegularFile::Durability::PowerCut;
    if (!RegularFile::WriteReplacing(path, value.dump(2) + "\n", why, durability)) {
        Log::Error(why + " (game-services data)");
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
    // A first sign-in makes this id; later ones keep the id the profile brought.
    if (playerId_.empty()) playerId_ = "local-player-1";
    knownOnThisDevice_ = true;
    const Json profile = {{"playerId", playerId_},
                          {"displayName", def_.playerName},
                          {"knownOnThisDevice", true}};
    // Every start signs in again; a profile that already says so is not written again.
    const bool saved = profile.dump() == savedProfile_ || Save(File::Profile, profile);
    // After a failed write the old text stays, so the next sign-in tries to write again.
    // authenticated_ goes with the result: without a stored profile, scores and progress are
    // refused.
    if (saved) savedProfile_ = profile.dump();
    authenticated_ = saved;
    Trace("signed in as " + def_.playerName);
    Answer(std::move(done), saved);
}

void LocalGameServices::ShowLeaderboardUI() {
    // Nothing is drawn; the call is counted and traced.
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
    // With 40 stored, a report of 25 leaves 40, and one of 130 is clamped to 100. A new id starts
    // at 0.
    stored = std::max(stored, std::clamp(percent, 0.0, 100.0));
    // The file is written whole from memory. If that fails the caller gets false, but the progress
    // stays in the map and goes out with the next save that works.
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
    // The first score is taken as it is, so -5 gives a best of -5 whatever the fresh entry held;
    // later ones must beat it.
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
    // An unknown id gives nullopt, which tells a board without scores from one whose best is 0.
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
    // Captures the callback and the result but not this, so a queued answer does not depend on the
    // client still being there.
    mainThread_.Post([done = std::move(done), success] { done(success); });
}

void LocalGameServices::Trace(const std::string& text) const {
    if (config_.debugLog) Log::Info("game services: " + text);
}

}  // namespace sw
