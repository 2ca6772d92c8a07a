#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.hpp"

namespace sw::game {

/// Turns its own object by a set of Euler rates every frame (a slowly tumbling prop).
class AutoRotate : public Component {
  public:
    /// The live instance (the last one created), for scene code that reaches it by name.
    static AutoRotate* myScript;

    /// Degrees per second about x, y and z, applied as Euler angles (z, then x, then y).
    glm::vec3 RotateValues{0.0f};

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;
};

}  // namespace sw::game
