#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw {

class FollowCamera;
class Transform;

/// The lens of a camera rig: it stands `offset` from the rig (which the follow, jump,
/// fly-by and finish cameras place and aim), and backs off along the line of sight as the
/// followed target speeds up, rising a little so the road ahead stays in view. The
/// pull-back grows with speed, never passes `maxPullBack`, and follows the speed smoothly
/// on the game clock, so it stands still while the game is paused. Only the lens moves:
/// where the rig stands and what it looks at stay the cameras' own.
class ChaseFraming : public Component {
  public:
    /// The lens's place on the rig at rest, metres in the rig's frame (+z is ahead).
    glm::vec3 offset{0.0f, 0.45f, -2.4f};
    /// Metres the lens backs off at very high speed; the bound of the pull-back.
    float maxPullBack = 3.0f;
    /// m/s at which the pull-back is half of `maxPullBack`.
    float halfSpeed = 22.0f;
    /// Metres the lens rises per metre it backs off.
    float rise = 0.3f;
    /// How fast the pull-back follows the speed (1/s).
    float damping = 1.5f;

    /// The pull-back the lens settles at for `speed` (m/s): 0 at rest, growing with speed
    /// and bounded by `maxPullBack`.
    float PullBackFor(float speed) const;
    /// Metres the lens stands back from `offset` now.
    float pullBack() const { return pullBack_; }
    /// The speed the lens last read from its rig's target, m/s.
    float targetSpeed() const { return speed_; }

    void OnLateUpdate() override;

  private:
    float ReadSpeed(Transform& target, float seconds);

    Ref<FollowCamera> rig_;
    Ref<Transform> last_;  // the target the previous position belongs to
    glm::vec3 lastPosition_{0.0f};
    float speed_ = 0.0f;
    float pullBack_ = 0.0f;
    bool found_ = false;
};

}  // namespace sw
