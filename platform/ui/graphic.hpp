#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.hpp"

namespace sw {

/// Something the UI draws: a colour with alpha, and whether it catches the pointer. The
/// component's enabled flag is its drawing switch.
class Graphic : public Component {
  public:
    glm::vec4 color{1.0f};      ///< r, g, b, alpha (x, y, z, w) in 0..1
    bool raycastTarget = true;  ///< hit by pointer events while drawn

    float alpha() const { return color.w; }
    /// Sets the alpha, keeping r, g, b.
    void alpha(float a) { color.w = a; }
    /// Drawn: enabled on an object active in the scene.
    bool drawn() const { return isActiveAndEnabled(); }
};

}  // namespace sw
