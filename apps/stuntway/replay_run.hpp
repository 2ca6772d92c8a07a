#pragma once

#include <memory>
#include <string>

#include "game/bot/play_session.hpp"
#include "game/bot/replay.hpp"

namespace CLI {
class App;
}  // namespace CLI

namespace sw {
class Engine;
struct HostOptions;
}  // namespace sw

namespace sw::app {

/// `play`'s replay options.
struct ReplayOptions {
    std::string record;  ///< file to record the run's inputs into
    std::string replay;  ///< file to play the run back from
    bool hash = false;   ///< print the final state hash after the result line
};

/// Adds --record, --replay and --hash to `play`.
void AddReplayOptions(CLI::App& play, ReplayOptions& options);

/// The replay side of one `play` run: checks and loads the recording to play back, starts
/// the run from the recording's stored values and local time (or notes them for a new
/// recording), and at the end prints the hash, writes the recording, or tells whether the
/// playback ended as the recording did.
class ReplayRun {
  public:
    /// The simulation frame record and playback run on, whatever the front end draws at.
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    /// Loads and checks the replay to play, if any; throws game::ReplayError with the
    /// reason when it was made by another build, for other level data, or for another
    /// level or vehicle than `level` and `vehicle` (-1: any) ask for.
    ReplayRun(const ReplayOptions& options, int level, int vehicle, bool autopilot);

    /// True when the run is recorded or played back: it then runs on fixed frames.
    bool fixedFrames() const { return !options_.record.empty() || playback_ != nullptr; }
    /// Whether the session closes pages as for the autopilot.
    bool autopilot() const { return playback_ ? playback_->autopilot : autopilot_; }
    /// A playback never touches the player's store; remote configuration stays off so no
    /// download lands at a different moment.
    void Prepare(HostOptions& host) const;
    /// Before the session begins, with the vehicle selected: seeds or notes the start.
    void Begin(Engine& engine, game::PlaySession::Options& session);
    /// After the run, while the engine still runs: returns the exit status, `status` unless
    /// the recording cannot be written or a playback ended otherwise than recorded; prints
    /// the hash line when asked.
    int Finish(Engine& engine, const std::string& resultLine, int status);

  private:
    ReplayOptions options_;
    int level_;
    bool autopilot_;
    std::unique_ptr<game::Replay> playback_;
    std::unique_ptr<game::Replay> recording_;
};

}  // namespace sw::app
