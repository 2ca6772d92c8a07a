#pragma once

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw {
class Animator;
}  // namespace sw

namespace sw::game {

class CinematicCameraMovement;

/// A spectator at the finish: still until the finish camera raises its cheer, then she
/// dances dance number `random`.
class CheerGirlController : public Component {
  public:
    /// The animator's integer parameter that picks the dance.
    static constexpr const char* kDanceParameter = "DanceState";

    /// Its animator (its own object's when it has one).
    Ref<Animator> anim;
    /// The dance to play.
    int random = 0;

    void OnStart() override;
    void OnDestroy() override;

    /// Switches the animator on and starts dance `random`.
    void PlayCheer();

  private:
    Ref<CinematicCameraMovement> camera_;
    int subscription_ = 0;
};

}  // namespace sw::game
