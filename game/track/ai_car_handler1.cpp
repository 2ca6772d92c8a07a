/*
 * Each frame it hands the inherited patrol its table of leg headings and the frame time; choosing
 * a leg and driving along it are left to the patrol.
 */
#include "game/track/ai_car_handler1.hpp"

#include "platform/core/game_clock.hpp"

namespace sw::game {
namespace {

// Euler angles (degrees) of legs 1..4.
const std::array<glm::vec3, 4> kHeadings{glm::vec3(0, -90, 0), glm::vec3(0, 0, 0),
                                         glm::vec3(0, 90, 0), glm::vec3(0, 180, 0)};

}  // namespace

SW_REGISTER_COMPONENT(AICarHandler1) {
    WaypointPatrol::Describe(t);
}

void AICarHandler1::OnUpdate() {
    Patrol(kHeadings, static_cast<float>(clock().deltaTime()));
}

}  // namespace sw::game
