#include "game/bot/play_session.hpp"

#include <cstdio>

#include "game/boot/boot_services.hpp"
#include "game/bot/autopilot.hpp"
#include "game/bot/replay_player.hpp"
#include "game/bot/replay_recorder.hpp"
#include "game/menus/level_selection_handler.hpp"
#include "game/play/coins_manger.hpp"
#include "game/play/game_manager.hpp"
#include "game/play/in_game_ui_handler.hpp"
#include "game/state/level_start.hpp"
#include "game/state/static_variables.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/vehicle/vehicle_input.hpp"

namespace sw::game {
namespace {

using State = GameManager::GameState;

}  // namespace

PlaySession::PlaySession(Engine& engine, const Options& options)
    : engine_(engine), options_(options) {}

const char* PlaySession::OutcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Complete:
            return "complete";
        case Outcome::Failed:
            return "failed";
        case Outcome::Timeout:
            return "timeout";
        case Outcome::Running:
            break;
    }
    return "running";
}

void PlaySession::Begin() {
    beginTime_ = engine_.clock().time();
    // A level started from the command line reports its pages, takes its ad turns and
    // sends its events as one reached through the menu.
    BootServices::BringUpWithoutHandOff(engine_);
    engine_.scenes().LoadScene(kMenuScene);
}

void PlaySession::PickLevel() {
    LevelSelectionHandler* levels = LevelSelectionHandler::Instance;
    if (!levels || engine_.scenes().activeSceneName() != kMenuScene) return;
    // The player's way: the level's world on the level map, then its button.
    if (const int world = LevelStart::WorldOf(options_.level); world > 0)
        levels->SelectLevelsInWorld(world);
    levels->LevelLoad(options_.level);
    picked_ = true;
}

void PlaySession::Follow() {
    beginTime_ = engine_.clock().time();
}

void PlaySession::TakeWheel() {
    GameManager* manager = GameManager::Instance;
    GameObject* car = manager->CurrentVehile.Get();
    driving_ = true;
    startTime_ = engine_.clock().time();
    if (options_.replay) {
        // The recording drives: the player's keys and touches would fight it.
        if (auto* input = car->GetComponent<VehicleInput>()) input->enabled(false);
        car->AddComponent<ReplayPlayer>()->replay = options_.replay;
        return;
    }
    if (options_.autopilot) {
        // The player's input would fight the autopilot over the controls.
        if (auto* input = car->GetComponent<VehicleInput>()) input->enabled(false);
        Autopilot* pilot = car->GetComponent<Autopilot>();
        if (!pilot) pilot = car->AddComponent<Autopilot>();
        pilot->coDriver = options_.playerAtWindow;
    }
    // After the driver, so it hears what the driver decided in the same step.
    if (options_.record) {
        auto* recorder = car->AddComponent<ReplayRecorder>();
        recorder->replay = options_.record;
        recorder_.Reset(recorder);
    }
}

void PlaySession::Finish(Outcome outcome, double driveSeconds) {
    outcome_ = outcome;
    driveSeconds_ = driveSeconds;
    CoinsManger* counter = CoinsManger::manager;
    coins_ = counter ? counter->collectedCoins : 0;
}

bool PlaySession::Update() {
    if (outcome_ != Outcome::Running) return true;
    // What the session presses is its own doing, made again by a playback: not the player's.
    struct Quiet {
        ReplayRecorder* r;
        explicit Quiet(ReplayRecorder* recorder) : r(recorder) {
            if (r) r->quiet = true;
        }
        ~Quiet() {
            if (r) r->quiet = false;
        }
    } quiet(recorder_.Get());
    const double now = engine_.clock().time();
    GameManager* manager = GameManager::Instance;
    const bool inLevel = manager && manager->CurrentVehile.Get() &&
                         engine_.scenes().activeSceneName() == LevelStart::SceneFor(options_.level);
    if (!picked_) PickLevel();
    if (!driving_) {
        if (inLevel) {
            TakeWheel();
        } else if (now - beginTime_ > kLoadGrace) {
            Finish(Outcome::Timeout, 0.0);
        }
        return outcome_ != Outcome::Running;
    }
    if (!inLevel) {
        // The scene went away under us (a page action); the run is over without a finish.
        Finish(Outcome::Failed, now - startTime_);
        return true;
    }
    switch (manager->CurrentGameState) {
        case State::LevelFaild:
        case State::Revive:
            Finish(Outcome::Failed, now - startTime_);
            return true;
        case State::LevelComplete: {
            if (finishTime_ < 0.0) finishTime_ = now;
            InGameUIHandler* hud = InGameUIHandler::Instance;
            if (hud && hud->levelPaid()) {
                Finish(Outcome::Complete, finishTime_ - startTime_);
                return true;
            }
            if (hud && hud->offerOpen() && options_.autopilot && !options_.playerAtWindow &&
                !declined_) {
                GameObject* no = engine_.Find("Offer_NoThanks");
                Button* button = no ? no->GetComponent<Button>() : nullptr;
                // Without the button the decline is what its click would do; a button
                // still sliding in is pressed on a later frame.
                if (!button) {
                    hud->LCPage();
                    declined_ = true;
                } else if (button->Click()) {
                    declined_ = true;
                }
            }
            if (now - finishTime_ > kFinishGrace) {
                Finish(Outcome::Timeout, finishTime_ - startTime_);
                return true;
            }
            return false;
        }
        case State::GamePlay:
        case State::Pause:
            break;
    }
    // The autopilot closes the help pages as a player would: the first-play help covers
    // the view and the save-point help stops the clock until they are closed.
    if (InGameUIHandler* hud = InGameUIHandler::Instance;
        hud && options_.autopilot && !options_.playerAtWindow) {
        ClosePage(hud->Help.Get(), "Help_Continue", [hud] { hud->Help_Continue(); });
        ClosePage(hud->SavepointHelp.Get(), "SavepointHelp_Close",
                  [hud] { hud->Hide_SavepointHelp(); });
    }
    if (now - startTime_ >= options_.maxSeconds) Finish(Outcome::Timeout, now - startTime_);
    return outcome_ != Outcome::Running;
}

void PlaySession::ClosePage(GameObject* page, const std::string& buttonName,
                            const std::function<void()>& fallback) {
    if (!page || !page->activeInHierarchy()) return;
    GameObject* close = engine_.Find(buttonName);
    Button* button = close ? close->GetComponent<Button>() : nullptr;
    if (!button || !button->Click()) fallback();
}

std::string PlaySession::ResultLine() const {
    char line[160];
    std::snprintf(line, sizeof line,
                  "result level=%d outcome=%s time=%.2f coins=%d balance=%d vehicle=%d",
                  options_.level, OutcomeName(outcome_), driveSeconds_, coins_,
                  StaticVariables::_iTotalCoins(), StaticVariables::_iSelectedVechicle());
    return line;
}

}  // namespace sw::game
