/*
 * Each frame turns the propeller and then runs the inherited patrol with the plane's own heading
 * table, using one frame time for both.
 */
#include "game/track/ai_plane_handler.hpp"

#include "platform/core/game_clock.hpp"
#include "platform/core/game_object.hpp"

namespace sw::game {
namespace {

// Euler angles (degrees) of legs 1..4.
const std::array<glm::vec3, 4> kHeadings{glm::vec3(-90, 0, -90), glm::vec3(-90, 0, 0),
                                         glm::vec3(-90, -90, -180), glm::vec3(-90, 0, 180)};
const glm::vec3 kLeft{-1.0f, 0.0f, 0.0f};

}  // namespace

SW_REGISTER_COMPONENT(AIPlaneHandler) {
    WaypointPatrol::Describe(t);
    t.Field("AIWing", &AIPlaneHandler::AIWing).Field("SpeedOfWing", &AIPlaneHandler::SpeedOfWing);
}

void AIPlaneHandler::OnUpdate() {
    const float dt = static_cast<float>(clock().deltaTime());
    // At 360 degrees per second, a 0.02 s frame turns the propeller 7.2 degrees. Without a
    // propeller the patrol still runs.
    if (GameObject* wing = AIWing.Get()) wing->transform().Rotate(kLeft, SpeedOfWing * dt);
    Patrol(kHeadings, dt);
}

}  // namespace sw::game
