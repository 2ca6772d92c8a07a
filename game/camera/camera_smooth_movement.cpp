/*
 * Hands the camera from its follow logic to a scripted glide while the player is in a trigger
 * volume. Entering disables the follow camera and wall-clip protector, notes the camera's position
 * and starts a routine that moves it towards `target` over `speed` seconds, aiming at the current
 * vehicle on each pass. Leaving stops the routine and enables the follow camera again.
 */
#include "game/camera/camera_smooth_movement.hpp"

#include <algorithm>

#include "game/play/game_manager.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/collider.hpp"
#include "platform/vehicle/follow_camera.hpp"
#include "platform/vehicle/wall_clip_protector.hpp"

namespace sw::game {

SW_REGISTER_COMPONENT(CameraSmoothMovement) {
    t.Field("target", &CameraSmoothMovement::target).Field("speed", &CameraSmoothMovement::speed);
}

void CameraSmoothMovement::OnStart() {
    GameObject* camera = engine().FindWithTag("Camera");
    Camera = Ref<GameObject>(camera);
    if (!camera) return;
    // Both components are searched for from the tagged object upwards; either may be missing, so
    // each use checks its reference.
    follow_ = Ref<FollowCamera>(camera->GetComponentInParent<FollowCamera>());
    wallClip_ = Ref<WallClipProtector>(camera->GetComponentInParent<WallClipProtector>());
}

void CameraSmoothMovement::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    GameObject* camera = Camera.Get();
    if (!camera) return;
    // Left enabled, these two could move the camera against the glide.
    if (FollowCamera* follow = follow_.Get()) follow->enabled(false);
    if (WallClipProtector* clip = wallClip_.Get()) clip->enabled(false);
    camPosition = camera->transform().position();
    StopRoutine(main);
    main = StartRoutine(Glide());
}

void CameraSmoothMovement::OnTriggerExit(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    // The wall-clip protector stays off until the next jump camera turns it on.
    if (FollowCamera* follow = follow_.Get()) follow->enabled(true);
    // Without this an unfinished glide would go on writing the camera's position after the follow
    // camera is back.
    StopRoutine(main);
}

Routine CameraSmoothMovement::Glide() {
    time = 0.0f;
    while (time < speed) {
        time += static_cast<float>(clock().deltaTime());
        ll = std::clamp(time / speed, 0.0f, 1.0f);
        // References are resolved anew on each pass, since an object can disappear while the
        // routine is suspended.
        GameObject* camera = Camera.Get();
        const Transform* viewpoint = target.Get();
        if (!camera || !viewpoint) co_return;
        // Interpolates from the fixed starting point, so the pace is even: with a `speed` of 2,
        // half a second covers a quarter of the way.
        camera->transform().position(camPosition + (viewpoint->position() - camPosition) * ll);
        GameManager* manager = GameManager::Instance;
        if (GameObject* car = manager ? manager->CurrentVehile.Get() : nullptr)
            camera->transform().LookAt(car->transform());
        co_await NextFrame();
    }
}

}  // namespace sw::game
