#pragma once

#include <cstddef>

#include "platform/core/component.hpp"
#include "platform/core/frame_hook_handle.hpp"

namespace sw::game {

class Replay;

/// Rides on the vehicle in place of its driver and plays a Replay back: at every physics
/// step it tells the vehicle what it was told then, and it presses the recorded buttons in
/// the frames they were pressed in. Past the last recorded step the vehicle gets no input.
class ReplayPlayer : public Component {
  public:
    /// The replay to play; it must outlive the player.
    const Replay* replay = nullptr;

    /// Physics steps played so far.
    std::size_t stepsPlayed() const { return step_; }
    /// Presses that found no button to press (the run has left the recording's path).
    int missedPresses() const { return missed_; }

    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnDestroy() override;

  private:
    void PressDue();

    std::size_t step_ = 0;
    std::size_t press_ = 0;
    std::uint32_t frame_ = 0;
    int missed_ = 0;
    FrameHookHandle inputHook_;
    FrameHookHandle tweenHook_;
};

}  // namespace sw::game
