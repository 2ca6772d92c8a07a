/*
 * Makes a run repeatable by fixing what it starts from and comparing how it ends. The constructor
 * loads and checks a recording, Prepare adjusts the host options before the host is built, Begin
 * sets up stored values and clock before the session is created, and Finish settles the outcome
 * while the engine still exists. Callers must keep that order. Playback and recording share the
 * path, told apart by which of the two replay pointers is set.
 */
#include "apps/stuntway/replay_run.hpp"

#include <CLI/CLI.hpp>

#include <iostream>

#include "frontend/headless/data_dir.hpp"
#include "frontend/headless/game_host.hpp"
#include "game/bot/build_id.hpp"
#include "game/bot/state_hash.hpp"
#include "game/state/static_variables.hpp"
#include "platform/core/engine.hpp"
#include "platform/prefs/pref_store.hpp"

namespace sw::app {

void AddReplayOptions(CLI::App& play, ReplayOptions& options) {
    play.add_option("--record", options.record, "Record the run's inputs into FILE");
    play.add_option("--replay", options.replay,
                    "Play a recorded run back from FILE (same build and level data)");
    play.add_flag("--hash", options.hash,
                  "Print a hash of the final state (bodies and stored values) after the result");
}

ReplayRun::ReplayRun(const ReplayOptions& options, int level, int vehicle, bool autopilot)
    : options_(options), level_(level), autopilot_(autopilot) {
    if (options_.replay.empty()) return;
    const std::string& file = options_.replay;
    playback_ = std::make_unique<game::Replay>(game::Replay::Load(file));
    const game::Replay& r = *playback_;
    if (r.build != game::BuildId()) {
        throw game::ReplayError(file + ": recorded by build " + r.build + ", this is build " +
                                game::BuildId() + "; a replay plays back only on its own build");
    }
    // The digest is taken for the level named in the recording, so changed level data is reported
    // before a mismatch with the level asked for.
    const std::string data = game::Replay::DataDigest(GameDataRoot(), r.level);
    if (r.data != data) {
        throw game::ReplayError(file + ": recorded with other level data (" + r.data + ", here " +
                                data + ")");
    }
    if (r.level != level) {
        throw game::ReplayError(file + ": a run of level " + std::to_string(r.level) +
                                ", not of level " + std::to_string(level));
    }
    if (vehicle >= 0 && r.vehicle != vehicle) {
        throw game::ReplayError(file + ": driven with vehicle " + std::to_string(r.vehicle) +
                                ", not with vehicle " + std::to_string(vehicle));
    }
    // The callers step the simulation by kFrameSeconds, not by the length stored in the file, so
    // the two have to be equal.
    if (r.frameSeconds != kFrameSeconds) {
        throw game::ReplayError(file + ": frame seconds: " + std::to_string(r.frameSeconds));
    }
}

void ReplayRun::Prepare(HostOptions& host) const {
    if (!fixedFrames()) return;
    // Begin empties the store and refills it from the recording; this has to be set before the
    // host is built, so that the player's own values are not the ones wiped.
    if (playback_) host.memoryPrefs = true;
    // Only an unset value is replaced; a remote source given explicitly stays in force.
    if (host.remote.empty()) host.remote = "none";
}

void ReplayRun::Begin(Engine& engine, game::PlaySession::Options& session) {
    if (playback_) {
        PrefStore& prefs = engine.prefs();
        prefs.DeleteAll();
        for (const auto& [key, value] : playback_->prefs) prefs.Set(key, value);
        engine.localClock().Set(DateTime{playback_->startMillis});
        // The session receives a plain pointer to an object owned here, so this ReplayRun has to
        // outlive the session. The same holds for the recording handed over below.
        session.replay = playback_.get();
        session.autopilot = playback_->autopilot;
        return;
    }
    if (options_.record.empty()) return;
    recording_ = std::make_unique<game::Replay>();
    game::Replay& r = *recording_;
    r.level = level_;
    // Read from the game's state rather than the constructor's argument, which may be -1 for the
    // stored selection; the vehicle must therefore be selected before this call.
    r.vehicle = game::StaticVariables::_iSelectedVechicle();
    r.autopilot = autopilot_;
    r.build = game::BuildId();
    r.data = game::Replay::DataDigest(GameDataRoot(), level_);
    r.frameSeconds = kFrameSeconds;
    // The run goes on frame time from here, as its playback will.
    r.startMillis = engine.localClock().Now().millis;
    // Setting the clock to the very moment just noted puts the recorded run on the same footing as
    // a playback, which sets its clock from startMillis.
    engine.localClock().Set(DateTime{r.startMillis});
    r.prefs = engine.prefs().List();
    session.record = recording_.get();
}

int ReplayRun::Finish(Engine& engine, const std::string& resultLine, int status) {
    // Computed even when no hash line was asked for, because both saving and comparing need it.
    const std::string hash = game::StateHash(engine);
    if (options_.hash) std::cout << "hash=" << hash << std::endl;
    if (recording_) {
        recording_->result = resultLine;
        recording_->hash = hash;
        try {
            recording_->Save(options_.record);
        } catch (const game::ReplayError& e) {
            std::cerr << "stuntway play: --record " << e.what() << "\n";
            return 1;
        }
    }
    // Both the result line and the hash must match. A recorded run that failed and fails the same
    // way again is a faithful playback, and the caller's status is returned unchanged.
    if (playback_ && (playback_->result != resultLine || playback_->hash != hash)) {
        std::cerr << "stuntway play: --replay " << options_.replay
                  << ": the playback ended otherwise than recorded: recorded \""
                  << playback_->result << "\" hash " << playback_->hash << ", played \""
                  << resultLine << "\" hash " << hash << "\n";
        return 1;
    }
    return status;
}

}  // namespace sw::app
