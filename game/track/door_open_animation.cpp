/*
 * Starts a mirrored pair of swing tweens, one for each door leaf, when any collider enters.
 */
#include "game/track/door_open_animation.hpp"

#include "platform/core/component_registry.hpp"
#include "platform/core/game_object.hpp"
#include "platform/tween/tween_engine.hpp"

namespace sw::game {

SW_REGISTER_COMPONENT(DoorOpenAnimation) {
    t.Field("LeftDoor", &DoorOpenAnimation::LeftDoor)
        .Field("RightDoor", &DoorOpenAnimation::RightDoor);
}

void DoorOpenAnimation::OnTriggerEnter(Collider&) {
    TweenEngine& tweens = TweenEngine::For(engine());
    // Both leaves share these settings and differ only in the sign of the yaw, 140 against -140
    // degrees. The null check is made per leaf, so a door with a single leaf still opens.
    const auto swing = [&](GameObject* leaf, float yaw) {
        if (!leaf) return;
        tweens.RotateTo(*leaf, {.xyz = glm::vec3(0.0f, yaw, 0.0f),
                                .time = kSwingTime,
                                .ease = Ease::InOutSine,
                                .local = true});
    };
    swing(LeftDoor.Get(), kOpenYaw);
    swing(RightDoor.Get(), -kOpenYaw);
}

}  // namespace sw::game
