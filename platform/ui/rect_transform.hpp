#pragma once

#include <glm/glm.hpp>

#include <functional>

#include "platform/core/component.hpp"

namespace sw {

/// An axis-aligned rectangle in canvas units (origin bottom-left of the canvas).
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

/// The rectangle of a UI element, laid out in its parent's rectangle. The object's
/// transform stays the one truth for where it is: the anchored position is the local
/// position seen from the anchor point, so world-space tweens and anchored-position tweens
/// move the same thing. Canvas units equal world units under a canvas at scale 1.
class RectTransform : public Component {
  public:
    glm::vec2 anchorMin{0.5f};    ///< lower-left anchor, fraction of the parent's rectangle
    glm::vec2 anchorMax{0.5f};    ///< upper-right anchor
    glm::vec2 pivot{0.5f};        ///< the point the element is placed and scaled about, 0..1
    glm::vec2 sizeDelta{100.0f};  ///< size beyond the anchors' span, canvas units

    void OnCreate() override;

    /// Width and height in the element's own units (before scale), canvas units.
    glm::vec2 size() const;
    /// Sets the size; with split anchors the span of the anchors is kept.
    void size(glm::vec2 value);
    /// Position of the pivot relative to the anchor point, canvas units.
    glm::vec2 anchoredPosition() const;
    void anchoredPosition(glm::vec2 value);
    /// The element's rectangle in canvas (world) units, with scale up the hierarchy;
    /// rotation is not taken into account.
    UiRect WorldRect() const;
    /// True when the canvas point `p` (canvas units) lies inside WorldRect().
    bool Contains(glm::vec2 p) const { return WorldRect().Contains(p); }

    /// Runs `change` on this rectangle's anchors, pivot, size or position and keeps every
    /// element inside it at its anchored place (a corner element follows its corner).
    void Relayout(const std::function<void()>& change);

    /// The rectangle transform of the parent object, or null at the root.
    RectTransform* ParentRect() const;

  private:
    // Anchor point relative to the parent's pivot, in the parent's units.
    glm::vec2 AnchorOffset() const;
};

}  // namespace sw
