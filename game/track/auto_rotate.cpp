/*
 * Tumbles its object by per-axis rates scaled with frame time, and publishes the newest instance
 * through a static pointer.
 */
#include "game/track/auto_rotate.hpp"

#include "platform/core/component_registry.hpp"
#include "platform/core/game_clock.hpp"
#include "platform/core/game_object.hpp"

namespace sw::game {

AutoRotate* AutoRotate::myScript = nullptr;

SW_REGISTER_COMPONENT(AutoRotate) {
    t.Field("RotateValues", &AutoRotate::RotateValues);
}

void AutoRotate::OnCreate() {
    myScript = this;
}

void AutoRotate::OnUpdate() {
    transform().Rotate(RotateValues * static_cast<float>(clock().deltaTime()), Space::Self);
}

void AutoRotate::OnDestroy() {
    // An older instance destroyed after a newer one was created must not clear the newer one's
    // pointer.
    if (myScript == this) myScript = nullptr;
}

}  // namespace sw::game
