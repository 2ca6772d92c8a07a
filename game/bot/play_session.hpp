#pragma once

#include <functional>
#include <string>

#include "platform/core/ref.hpp"

namespace sw {
class Engine;
class GameObject;
}  // namespace sw

namespace sw::game {

class Replay;
class ReplayRecorder;

/// One level played from the outside, by the `play` command: starts the level through
/// the menu's level map, hands the vehicle to the autopilot when asked, declines the
/// double-coins offer for it (unless a player at the window answers the pages), and tells
/// when the run is over and how it went.
class PlaySession {
  public:
    enum class Outcome { Running, Complete, Failed, Timeout };

    struct Options {
        int level = 1;
        bool autopilot = false;
        /// Seconds of game time from the start of driving before the run is called off.
        double maxSeconds = 180.0;
        /// A player sits at the window: the pages (the help, the double-coins offer) are
        /// theirs to answer, and the autopilot drives beside them (see Autopilot::coDriver).
        bool playerAtWindow = false;
        /// Records the run's inputs into this replay (which must outlive the session).
        Replay* record = nullptr;
        /// Drives the vehicle from this replay instead; `autopilot` then only says
        /// whether the session closes the pages as it does for the autopilot.
        const Replay* replay = nullptr;
    };

    /// Game seconds the level-complete flow may take after the finish before it is
    /// called off (the offer, the payout).
    static constexpr double kFinishGrace = 30.0;
    /// Game seconds the level may take to come up.
    static constexpr double kLoadGrace = 30.0;

    PlaySession(Engine& engine, const Options& options);

    /// Loads the menu scene, from which the first Update after it is up starts the level
    /// as the level map's button does (through "LoadingScene").
    void Begin();
    /// Watches a run of the level that the game itself has started (a retry or the next
    /// level from the level's pages, a level picked in the menu) instead of starting one.
    void Follow();
    /// Looks at the game after a frame; true once the run is over.
    bool Update();

    Outcome outcome() const { return outcome_; }
    /// "result level=N outcome=complete|failed|timeout time=SECONDS coins=C balance=B".
    std::string ResultLine() const;
    /// 0 for a completed level, 1 otherwise.
    int ExitStatus() const { return outcome_ == Outcome::Complete ? 0 : 1; }
    /// Game seconds from the start of driving to the finish or the fail.
    double driveSeconds() const { return driveSeconds_; }

    static const char* OutcomeName(Outcome outcome);

  private:
    static constexpr const char* kMenuScene = "Scn_Menu_Updated";

    void PickLevel();
    void TakeWheel();
    /// When `page` shows, taps its button `buttonName`, or calls `fallback` if it cannot.
    void ClosePage(GameObject* page, const std::string& buttonName,
                   const std::function<void()>& fallback);
    void Finish(Outcome outcome, double driveSeconds);

    Engine& engine_;
    Options options_;
    Outcome outcome_ = Outcome::Running;
    bool picked_ = false;
    bool driving_ = false;
    bool declined_ = false;
    double beginTime_ = 0.0;
    double startTime_ = 0.0;
    double finishTime_ = -1.0;
    double driveSeconds_ = 0.0;
    int coins_ = 0;
    Ref<ReplayRecorder> recorder_;
};

}  // namespace sw::game
