#pragma once

#include <cstdint>

#include "platform/core/component.hpp"
#include "platform/core/frame_hook_handle.hpp"
#include "platform/core/sibling_ref.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace sw::game {

class Replay;

/// Rides on the vehicle and writes into a Replay what the vehicle is told at every
/// physics step, and every button the player presses: those pressed from the end of one
/// frame's tweens to the end of the next frame's input phase, where touches and clicks
/// are delivered. Presses the game makes itself during its frame would be made again by a
/// playback and are left out, as are those of whoever drives the run while `quiet`.
class ReplayRecorder : public Component {
  public:
    /// The replay to write into; it must outlive the recorder.
    Replay* replay = nullptr;
    /// Set while the session that runs the level presses buttons of its own.
    bool quiet = false;
    /// Frames already counted into `replay` by a recorder this one takes over from.
    std::uint32_t firstFrame = 0;

    /// Frames counted so far (the frame number the next press is recorded with).
    std::uint32_t frame() const { return frame_; }

    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnDestroy() override;

  private:
    std::uint32_t frame_ = 0;
    bool inInput_ = true;
    FrameHookHandle inputHook_;
    FrameHookHandle tweenHook_;
    int pressListener_ = 0;
    SiblingRef<VehicleController> car_;
};

}  // namespace sw::game
