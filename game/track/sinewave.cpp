/*
 * Pulses the object's scale around the size recorded at start.
 */
#include "game/track/sinewave.hpp"

#include <cmath>

#include "platform/core/component_registry.hpp"
#include "platform/core/game_clock.hpp"
#include "platform/core/game_object.hpp"

namespace sw::game {

SW_REGISTER_COMPONENT(Sinewave) {}

void Sinewave::OnStart() {
    restScale_ = transform().localScale();
}

void Sinewave::OnLateUpdate() {
    // The sine spans -1 to 1, so `pulse` spans 0 to 1/3: a rest scale of 3 beats between 3 and 4.
    const double pulse = (std::sin(kRate * clock().time()) + 1.0) / 6.0;
    transform().localScale(restScale_ * static_cast<float>(1.0 + pulse));
}

}  // namespace sw::game
