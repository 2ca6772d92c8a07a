/*
 * Turns a list of objects on each update by an angle scaled with the frame time, skipping entries
 * whose object is gone.
 */
#include "game/track/wind_turbine_rotator.hpp"

#include <glm/glm.hpp>

#include "platform/core/component_registry.hpp"
#include "platform/core/game_clock.hpp"
#include "platform/core/game_object.hpp"

namespace sw::game {
namespace {

// Turns are about the object's own axes.
const glm::vec3 kLeft{-1.0f, 0.0f, 0.0f};

}  // namespace

SW_REGISTER_COMPONENT(WindTurbineRotator) {
    t.Field("NumberOfTurbines", &WindTurbineRotator::NumberOfTurbines)
        .Field("TurbineSpeed", &WindTurbineRotator::TurbineSpeed);
}

void WindTurbineRotator::OnUpdate() {
    const float dt = static_cast<float>(clock().deltaTime());
    for (std::size_t i = 0; i < NumberOfTurbines.size(); ++i) {
        GameObject* object = NumberOfTurbines[i].Get();
        if (!object) continue;
        // The index decides, not the first live entry: at TurbineSpeed 30, entry 1 turns at 60
        // even when entry 0 is empty.
        const float rate = i == 0 ? TurbineSpeed : 2.0f * TurbineSpeed;
        object->transform().Rotate(kLeft, rate * dt);
    }
}

}  // namespace sw::game
