/*
 * Registers a second component type that reuses RotationController's fields and behaviour.
 */
#include "game/track/rotation_controller_obstacle.hpp"

namespace sw::game {

SW_REGISTER_COMPONENT(RotationCOntroller_Obstacle) {
    RotationController::Describe(t);
}

}  // namespace sw::game
