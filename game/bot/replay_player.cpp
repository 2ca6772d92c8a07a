/*
 * Plays recorded input back from three engine callbacks. The tween hook counts frames, the input
 * hook clicks the presses that have come due, and each physics step hands the vehicle one recorded
 * set of controls. Presses go by frame number and controls by step number, so the two cursors
 * advance independently.
 */
#include "game/bot/replay_player.hpp"

#include "game/bot/replay.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/button.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace sw::game {

void ReplayPlayer::OnCreate() {
    Engine& e = engine();
    // As recorded: a press counted after `frame` whole frames lands at the end of the next
    // frame's input phase, where the player's touches were delivered.
    inputHook_ = e.AddFrameHook(FramePhase::Input, [this](double) { PressDue(); });
    tweenHook_ = e.AddFrameHook(FramePhase::Tweens, [this](double) { ++frame_; });
}

void ReplayPlayer::PressDue() {
    if (!replay) return;
    const auto& presses = replay->presses;
    // Relies on the presses being sorted by frame. Several presses of one frame go out together,
    // and the cursor moves before the click, so a failed press is counted once and not retried.
    while (press_ < presses.size() && presses[press_].frame <= frame_) {
        const Replay::Press& p = presses[press_++];
        GameObject* object = engine().Find(p.path);
        Button* button = object ? object->GetComponent<Button>() : nullptr;
        if (!button || !button->Click()) {
            ++missed_;
            Log::Warning("replay: frame " + std::to_string(p.frame) + ": cannot press \"" + p.path +
                         "\"");
        }
    }
}

void ReplayPlayer::OnPhysicsStep() {
    auto* car = GetComponent<VehicleController>();
    if (!car || !replay) return;
    car->controls = step_ < replay->steps.size() ? replay->steps[step_] : VehicleControls{};
    ++step_;
}

void ReplayPlayer::OnDestroy() {
    inputHook_.Reset();
    tweenHook_.Reset();
}

}  // namespace sw::game
