/*
 * Keeps a spectator's animator off until the finish camera raises its cheer, then switches it on
 * with the chosen dance. Start subscribes to the camera and destroy unsubscribes; PlayCheer can
 * also be reached by its registered message name.
 */
#include "game/track/cheer_girl_controller.hpp"

#include "game/camera/cinematic_camera_movement.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/animator.hpp"
#include "platform/tween/messages.hpp"

namespace sw::game {

SW_REGISTER_COMPONENT(CheerGirlController) {
    t.Field("anim", &CheerGirlController::anim).Field("random", &CheerGirlController::random);
    RegisterMessage("PlayCheer", &CheerGirlController::PlayCheer);
}

void CheerGirlController::OnStart() {
    // An animator on this object replaces the one set in the field, which stays in use only when
    // the object has none.
    if (Animator* own = GetComponent<Animator>()) anim = Ref<Animator>(own);
    if (Animator* animator = anim.Get()) animator->enabled(false);
    CinematicCameraMovement* camera = CinematicCameraMovement::instance;
    // The camera is looked up just once, here; if there is none yet, no cheer is subscribed to.
    if (!camera) return;
    // The camera outlives a spectator that is removed early, so the handler holds a weak
    // handle and is taken off again in OnDestroy.
    Ref<CheerGirlController> self(this);
    camera_ = Ref<CinematicCameraMovement>(camera);
    subscription_ = camera->cheerGrils.Add([self] {
        if (CheerGirlController* girl = self.Get()) girl->PlayCheer();
    });
}

void CheerGirlController::OnDestroy() {
    // When the camera went first, its handler list went with it, so there is nothing to remove.
    if (CinematicCameraMovement* camera = camera_.Get()) camera->cheerGrils.Remove(subscription_);
    camera_.Reset();
    subscription_ = 0;
}

void CheerGirlController::PlayCheer() {
    Animator* animator = anim.Get();
    if (!animator) return;
    animator->enabled(true);
    animator->SetInteger(kDanceParameter, random);
}

}  // namespace sw::game
