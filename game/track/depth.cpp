/*
 * At start, copies the chosen depth texture mode to the referenced camera; an empty reference is
 * ignored.
 */
#include "game/track/depth.hpp"

#include "platform/core/component_registry.hpp"
#include "platform/core/game_object.hpp"

namespace sw::game {

SW_REGISTER_COMPONENT(depth) {
    t.Field("cam", &depth::cam).Field("mode", &depth::mode);
}

void depth::OnStart() {
    if (Camera* camera = cam.Get()) camera->depthTextureMode = static_cast<int>(mode);
}

}  // namespace sw::game
