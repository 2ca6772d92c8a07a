#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/bot/replay.hpp"
#include "platform/core/component.hpp"
#include "platform/core/frame_hook_handle.hpp"
#include "platform/core/local_clock.hpp"
#include "platform/core/ref.hpp"

namespace sw {
class PrefStore;
}

namespace sw::game {

class PlaySession;

/// Keeps the recording of the level being driven and of the last one finished, and plays
/// that one back on request (the level-complete page's REPLAY). Every run a player drives
/// is recorded in memory from the moment the vehicle is in play, as `play --record` records
/// it. A playback loads the level through the menu and lets the recording drive it with the
/// normal cameras, on a fresh store seeded from the recording, so watching never pays coins
/// or opens levels a second time; afterwards the player is back in the menu with their own
/// store, clock and run state. One per engine, kept across scene loads.
class LevelReplays : public Component {
  public:
    /// Game seconds a playback goes on after its finish, for the finish camera.
    static constexpr double kWatchAfterFinish = 3.0;
    /// Game seconds a playback may take before it is given up (a run that went otherwise).
    static constexpr double kPlaybackLimit = 240.0;

    /// The engine's keeper of replays, made on first use.
    static LevelReplays& For(Engine& engine);

    /// The level-complete page's REPLAY button: shown while the last finished recording is
    /// of the level on screen. Set by the page's builder.
    Ref<GameObject> replayButton;

    /// The last finished run's recording, or null.
    const Replay* lastFinished() const { return finished_.get(); }
    bool playing() const { return session_ != nullptr; }
    /// Plays the last finished run back; does nothing without one or while one plays.
    void WatchReplay();
    /// Ends a playback now and returns the player to the menu.
    void StopReplay();

    void OnCreate() override;
    void OnDestroy() override;

  private:
    /// The in-memory state of one program run that a playback changes (see StaticVariables).
    struct RunState {
        std::string unlockedTheme, levelsString;
        std::vector<std::string> unlockCars, rewards, car2xRewards;
        bool dailyBonusDisplayed = false, dailyBonusShown = false, claimClick = false;
        int daysPassed = 0, daysPassedLaunch = 0, displayDateCounter = 1, rateCounter = 2,
            extra2x = 0;
        static RunState Take();
        void Restore() const;
    };

    void AfterFrame();
    void Watch();
    void KeepRecorderLast(GameObject& car);
    void FinishRecording(bool complete);
    /// Puts the player's store, run state and clock back; `toMenu` then loads the menu.
    void EndPlayback(bool toMenu);

    std::unique_ptr<Replay> recording_;
    Ref<GameObject> recordedCar_;
    // The recorded car's component list as KeepRecorderLast last looked at it: its length
    // and its last entry, which change whenever a component is added or removed.
    std::size_t scannedCount_ = 0;
    const Component* scannedLast_ = nullptr;
    std::unique_ptr<Replay> finished_;

    // A playback under way.
    std::unique_ptr<Replay> playing_;
    std::unique_ptr<PlaySession> session_;
    std::shared_ptr<PrefStore> playerStore_;
    RunState playerState_;
    DateTime playerMoment_;
    bool playerClockFixed_ = false;
    double playerClockOffset_ = 0.0;  ///< seconds the player's clock runs ahead of the system's
    double playbackStart_ = 0.0;
    double finishSeen_ = -1.0;
    bool stopRequested_ = false;
    bool menuReached_ = false;  ///< the playback's menu has come up

    FrameHookHandle hook_;
};

}  // namespace sw::game
