#include "game/bot/level_replays.hpp"

#include "game/boot/loading_manager.hpp"
#include "game/bot/autopilot.hpp"
#include "game/bot/build_id.hpp"
#include "game/bot/play_session.hpp"
#include "game/bot/replay_player.hpp"
#include "game/bot/replay_recorder.hpp"
#include "game/play/game_manager.hpp"
#include "game/state/level_start.hpp"
#include "game/state/static_variables.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/memory_pref_store.hpp"
#include "platform/tween/messages.hpp"

namespace sw::game {
namespace {

using SV = StaticVariables;
using State = GameManager::GameState;

constexpr const char* kMenuScene = "Scn_Menu_Updated";

}  // namespace

SW_REGISTER_COMPONENT(LevelReplays) {
    RegisterMessage("WatchReplay", &LevelReplays::WatchReplay);
    RegisterMessage("StopReplay", &LevelReplays::StopReplay);
}

LevelReplays& LevelReplays::For(Engine& engine) {
    if (GameObject* holder = engine.FindIncludingInactive("LevelReplays")) {
        if (auto* keeper = holder->GetComponent<LevelReplays>()) return *keeper;
    }
    GameObject* holder = engine.CreateObject("LevelReplays");
    engine.DontDestroyOnLoad(holder);
    return *holder->AddComponent<LevelReplays>();
}

LevelReplays::RunState LevelReplays::RunState::Take() {
    RunState s;
    s.unlockedTheme = SV::UnlockedTheme;
    s.levelsString = SV::_levelsString;
    s.unlockCars = SV::splitUnlockCarBool;
    s.rewards = SV::splittedRewardBool;
    s.car2xRewards = SV::splitCar2XRewardBool;
    s.dailyBonusDisplayed = SV::_dailyBonusDiplayed;
    s.dailyBonusShown = SV::_dailyBonusShown;
    s.claimClick = SV::_onClaimButtonClick;
    s.daysPassed = SV::daysPassed;
    s.daysPassedLaunch = SV::daysPassed_Launch;
    s.displayDateCounter = SV::displayDate_Counter;
    s.rateCounter = SV::rateus_levelCouter;
    s.extra2x = SV::_extra2x;
    return s;
}

void LevelReplays::RunState::Restore() const {
    SV::UnlockedTheme = unlockedTheme;
    SV::_levelsString = levelsString;
    SV::splitUnlockCarBool = unlockCars;
    SV::splittedRewardBool = rewards;
    SV::splitCar2XRewardBool = car2xRewards;
    SV::_dailyBonusDiplayed = dailyBonusDisplayed;
    SV::_dailyBonusShown = dailyBonusShown;
    SV::_onClaimButtonClick = claimClick;
    SV::daysPassed = daysPassed;
    SV::daysPassed_Launch = daysPassedLaunch;
    SV::displayDate_Counter = displayDateCounter;
    SV::rateus_levelCouter = rateCounter;
    SV::_extra2x = extra2x;
}

void LevelReplays::OnCreate() {
    // At the very end of the frame, where `play` looks at its session too: a recording and
    // its playback start their count of frames at the same point.
    hook_ = engine().AddFrameHook(FramePhase::Draw, [this](double) { AfterFrame(); });
}

void LevelReplays::OnDestroy() {
    hook_.Reset();
    // Whatever happens to this keeper, the player's own store comes back.
    if (session_) EndPlayback(false);
}

void LevelReplays::AfterFrame() {
    if (session_) {
        Watch();
        return;
    }
    GameManager* manager = GameManager::Instance;
    GameObject* car = manager ? manager->CurrentVehile.Get() : nullptr;
    if (recording_ && car && car == recordedCar_.Get()) KeepRecorderLast(*car);
    if (recording_) {
        if (!car || car != recordedCar_.Get()) {
            recording_.reset();  // the level was left unfinished
        } else if (manager->CurrentGameState == State::LevelComplete) {
            FinishRecording(true);
        } else if (manager->CurrentGameState == State::LevelFaild) {
            FinishRecording(false);
        }
    }
    if (!recording_ && car && car != recordedCar_.Get() &&
        engine().scenes().activeSceneName() == LevelStart::SceneFor(SV::_iSelectedLevel()) &&
        manager->CurrentGameState == State::GamePlay && !car->GetComponent<ReplayPlayer>()) {
        recording_ = std::make_unique<Replay>();
        Replay& r = *recording_;
        r.level = SV::_iSelectedLevel();
        r.vehicle = SV::_iSelectedVechicle();
        r.build = BuildId();
        r.frameSeconds = engine().clock().unscaledDeltaTime();
        r.startMillis = engine().localClock().Now().millis;
        r.prefs = engine().prefs().List();
        recordedCar_ = Ref<GameObject>(car);
        scannedCount_ = 0;
        scannedLast_ = nullptr;
        car->AddComponent<ReplayRecorder>()->replay = recording_.get();
    }
    if (GameObject* button = replayButton.Get()) {
        const bool offer = finished_ && finished_->level == SV::_iSelectedLevel() && manager &&
                           manager->CurrentGameState == State::LevelComplete;
        if (button->activeSelf() != offer) button->SetActive(offer);
    }
}

void LevelReplays::KeepRecorderLast(GameObject& car) {
    // A recorder hears what the vehicle is told in a step only from drivers before it: an
    // autopilot switched on after the run began would be heard a step late, and its playback
    // would drive a step behind. The recording goes on in a fresh recorder behind it.
    const auto& components = car.components();
    // The order can only change when a component comes or goes, which most frames none do.
    const Component* last = components.empty() ? nullptr : components.back().get();
    if (components.size() == scannedCount_ && last == scannedLast_) return;
    scannedCount_ = components.size();
    scannedLast_ = last;
    int recorderAt = -1, pilotAt = -1;
    for (int i = 0; i < static_cast<int>(components.size()); ++i) {
        Component* c = components[static_cast<std::size_t>(i)].get();
        if (c->destroyRequested()) continue;
        if (auto* r = dynamic_cast<ReplayRecorder*>(c); r && r->replay == recording_.get())
            recorderAt = i;
        if (auto* pilot = dynamic_cast<Autopilot*>(c)) {
            pilotAt = i;
            // A co-driver leaves the pages to the player, whose presses are recorded.
            if (!pilot->coDriver) recording_->autopilot = true;
        }
    }
    // (An autopilot driving alone has its helper close the help pages: the game's own
    // presses, not recorded, so its playback closes them as the session does for it.)
    if (recorderAt < 0 || pilotAt < recorderAt) return;
    auto* old =
        static_cast<ReplayRecorder*>(components[static_cast<std::size_t>(recorderAt)].get());
    const std::uint32_t frame = old->frame();
    old->replay = nullptr;
    engine().Destroy(old);
    auto* next = car.AddComponent<ReplayRecorder>();
    next->firstFrame = frame;
    next->replay = recording_.get();
}

void LevelReplays::FinishRecording(bool complete) {
    if (GameObject* car = recordedCar_.Get()) {
        for (const auto& c : car->components()) {
            auto* recorder = dynamic_cast<ReplayRecorder*>(c.get());
            if (!recorder || recorder->replay != recording_.get()) continue;
            recorder->replay = nullptr;
            engine().Destroy(recorder);
        }
    }
    if (complete) finished_ = std::move(recording_);
    recording_.reset();
}

void LevelReplays::WatchReplay() {
    if (session_ || !finished_) {
        Log::Warning(session_ ? "replay: a playback is already under way"
                              : "replay: no finished run to play back");
        return;
    }
    Engine& e = engine();
    playing_ = std::make_unique<Replay>(*finished_);
    playerStore_ = e.sharedPrefs();
    playerState_ = RunState::Take();
    playerMoment_ = e.localClock().Now();
    playerClockFixed_ = e.localClock().fixed();
    playerClockOffset_ = playerMoment_.SecondsSince(LocalClock{}.Now());

    // The run as it started: its stored values on a store of its own, its local time, its
    // run state as a fresh start of the program has it.
    auto store = std::make_shared<MemoryPrefStore>();
    for (const auto& [key, value] : playing_->prefs) store->Set(key, value);
    e.SetPrefs(store);
    e.localClock().Set(DateTime{playing_->startMillis});
    SV::ResetRunState();
    e.clock().timeScale(1.0);

    PlaySession::Options options;
    options.level = playing_->level;
    options.autopilot = playing_->autopilot;
    options.replay = playing_.get();
    options.maxSeconds = kPlaybackLimit;
    session_ = std::make_unique<PlaySession>(e, options);
    playbackStart_ = e.clock().unscaledTime();
    finishSeen_ = -1.0;
    stopRequested_ = false;
    menuReached_ = false;
    Log::Info("replay: playing level " + std::to_string(playing_->level) + " back");
    e.trace().Emit("replay start level=" + std::to_string(playing_->level));
    session_->Begin();
}

void LevelReplays::StopReplay() {
    if (session_) stopRequested_ = true;
}

void LevelReplays::Watch() {
    Engine& e = engine();
    const double now = e.clock().unscaledTime();
    // A press delivered in a frame's input phase comes after that frame's scene switch: the
    // finished level stays up until the next frame, and the session must not take it for
    // the played-back one.
    if (!menuReached_) {
        menuReached_ = e.scenes().activeSceneName() == kMenuScene;
        if (!menuReached_) {
            if (now - playbackStart_ > kPlaybackLimit || stopRequested_) EndPlayback(true);
            return;
        }
    }
    bool over = session_->Update() || stopRequested_;
    GameManager* manager = GameManager::Instance;
    // Only the played-back run counts: until the menu has taken over, the finished level
    // the player asked from is still on screen.
    GameObject* car = manager ? manager->CurrentVehile.Get() : nullptr;
    if (car && car->GetComponent<ReplayPlayer>() &&
        manager->CurrentGameState == State::LevelComplete) {
        if (finishSeen_ < 0.0) finishSeen_ = now;
        if (now - finishSeen_ >= kWatchAfterFinish) over = true;
    }
    if (now - playbackStart_ > kPlaybackLimit) over = true;
    if (over) EndPlayback(true);
}

void LevelReplays::EndPlayback(bool toMenu) {
    Engine& e = engine();
    const double watched = e.clock().unscaledTime() - playbackStart_;
    // The playback ends a little after its finish, before its own pages; a run that went
    // otherwise than recorded ends by its session's outcome or the time limit.
    const std::string ending =
        finishSeen_ >= 0.0 ? "finished" : PlaySession::OutcomeName(session_->outcome());
    session_.reset();
    e.SetPrefs(playerStore_);
    playerStore_.reset();
    playerState_.Restore();
    if (playerClockFixed_) {
        e.localClock().Set(playerMoment_.AddSeconds(watched));
    } else {
        e.localClock().UseSystemTime();
        e.localClock().Advance(playerClockOffset_);
    }
    e.clock().timeScale(1.0);
    e.trace().Emit("replay end " + ending);
    Log::Info("replay: level " + std::to_string(playing_->level) + " played back (" + ending + ")");
    playing_.reset();
    if (!toMenu) return;
    // Back where a finished level leads: the menu, on the player's own store.
    LoadingManager::SceneName = kMenuScene;
    e.scenes().LoadScene("LoadingScene");
}

}  // namespace sw::game
