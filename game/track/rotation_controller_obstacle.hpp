#pragma once

#include "game/track/rotation_controller.hpp"

namespace sw::game {

/// The same turning as RotationController, under the name the obstacle objects of the
/// level data use.
class RotationCOntroller_Obstacle : public RotationController {};

}  // namespace sw::game
