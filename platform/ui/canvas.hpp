#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.hpp"

namespace sw {

class RectTransform;

/// The root of a UI tree. Its rectangle is the reference resolution; a root canvas sits
/// with its lower-left corner at the world origin, so canvas units are world units. Give
/// its object a RectTransform too.
class Canvas : public Component {
  public:
    static constexpr glm::vec2 kReferenceResolution{1920.0f, 1080.0f};

    glm::vec2 referenceResolution = kReferenceResolution;  ///< canvas units
    int sortingOrder = 0;             ///< canvases with a higher order draw, and are hit, on top
    float matchWidthOrHeight = 0.5f;  ///< 0 scales with the screen width, 1 with its height

    void OnCreate() override;
    /// Gives the canvas's own rectangle the reference size, centred.
    void FitRect(RectTransform& rect) const;

    /// Canvas units per screen pixel is 1 / this; blends width and height ratios
    /// logarithmically by `matchWidthOrHeight`.
    float ScaleFactor(glm::vec2 screenPixels) const;
    /// A screen point in pixels (origin bottom-left) as canvas units.
    glm::vec2 ScreenToCanvas(glm::vec2 screenPoint, glm::vec2 screenPixels) const;
};

}  // namespace sw
