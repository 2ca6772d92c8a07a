#pragma once

#include <glm/glm.hpp>

#include <string>

#include "platform/core/component.hpp"

namespace sw {

/// A flat picture drawn in the world (not on a canvas), tinted by a colour with alpha. The
/// component's enabled flag is its drawing switch.
class SpriteRenderer : public Component {
  public:
    std::string sprite;     ///< picture name in the resources
    glm::vec4 color{1.0f};  ///< r, g, b, alpha (x, y, z, w) in 0..1
    int sortingOrder = 0;   ///< higher draws on top
};

}  // namespace sw
