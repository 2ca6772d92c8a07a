/*
 * Captures the vehicle's controls once per physics step and button presses stamped with a frame
 * number, appending both to one Replay. Two frame hooks close and reopen the window in which
 * presses are accepted, and a listener on the shared ButtonPresses service does the writing.
 */
#include "game/bot/replay_recorder.hpp"

#include <memory>

#include "game/bot/replay.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/button_presses.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace sw::game {

void ReplayRecorder::OnCreate() {
    Engine& e = engine();
    frame_ = firstFrame;
    if (!e.Service<ButtonPresses>()) e.SetService<ButtonPresses>(std::make_shared<ButtonPresses>());
    // Added after the front end's own input hook, this one runs once the frame's touches
    // and clicks have been delivered.
    inputHook_ = e.AddFrameHook(FramePhase::Input, [this](double) { inInput_ = false; });
    // The count goes up as the window reopens: a press after the tweens of frame 0 is stamped 1,
    // the frame whose input phase can play it back.
    tweenHook_ = e.AddFrameHook(FramePhase::Tweens, [this](double) {
        ++frame_;
        inInput_ = true;
    });
    pressListener_ = e.Service<ButtonPresses>()->Add([this](Button& button) {
        if (!replay || !inInput_ || quiet) return;
        replay->presses.push_back({frame_, Engine::PathOf(button.gameObject())});
    });
}

void ReplayRecorder::OnPhysicsStep() {
    if (!replay) return;
    const auto* car = car_.Get(gameObject());
    // A missing vehicle still adds a neutral entry, so later entries keep their own step number.
    replay->steps.push_back(car ? car->controls : VehicleControls{});
}

void ReplayRecorder::OnDestroy() {
    Engine& e = engine();
    inputHook_.Reset();
    tweenHook_.Reset();
    if (auto* presses = e.Service<ButtonPresses>()) presses->Remove(pressListener_);
}

}  // namespace sw::game
