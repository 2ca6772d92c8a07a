#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw {
class FollowCamera;
class Transform;
class WallClipProtector;
}  // namespace sw

namespace sw::game {

/// On a fly-by trigger volume: while the vehicle is inside, the camera leaves it, glides
/// to a fixed viewpoint and watches the vehicle from there.
class CameraSmoothMovement : public Component {
  public:
    /// The scene object tagged "Camera" (the follow-camera rig).
    Ref<GameObject> Camera;
    /// The viewpoint the camera glides to.
    Ref<Transform> target;
    /// Seconds of the glide.
    float speed = 1.0f;
    /// Where the camera was when the glide began.
    glm::vec3 camPosition{0.0f};
    float time = 0.0f;
    float ll = 0.0f;
    RoutineHandle main;

    void OnStart() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

  private:
    Routine Glide();

    Ref<FollowCamera> follow_;
    Ref<WallClipProtector> wallClip_;
};

}  // namespace sw::game
