/*
 * Goes through its list once, when the component is created, and activates each object the list
 * still refers to, skipping empty references.
 */
#include "game/track/enableon_awake.hpp"

#include "platform/core/component_registry.hpp"
#include "platform/core/game_object.hpp"

namespace sw::game {

SW_REGISTER_COMPONENT(EnableonAwake) {
    t.Field("GameobjecstTobeenableonStart", &EnableonAwake::GameobjecstTobeenableonStart);
}

void EnableonAwake::OnCreate() {
    for (const auto& ref : GameobjecstTobeenableonStart) {
        if (GameObject* object = ref.Get()) object->SetActive(true);
    }
}

}  // namespace sw::game
