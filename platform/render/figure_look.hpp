#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.hpp"

namespace sw {

/// The drawn shape of a person standing at the object's origin (their feet), facing +z:
/// legs, a torso in a shirt, arms raised to cheer, a head with hair. The renderer builds it
/// from these numbers; render state only.
class FigureLook : public Component {
  public:
    float height = 1.75f;  ///< feet to the top of the head, metres
    float build = 1.0f;    ///< shoulder width as a share of an average person's
    glm::vec3 shirt{0.90f, 0.15f, 0.20f};
    glm::vec3 trousers{0.15f, 0.18f, 0.30f};
    glm::vec3 skin{0.93f, 0.75f, 0.60f};
    glm::vec3 hair{0.20f, 0.12f, 0.06f};
};

}  // namespace sw
