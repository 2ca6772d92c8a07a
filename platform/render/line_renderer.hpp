#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "platform/core/component.hpp"

namespace sw {

/// A strip through points, drawn as a flat ribbon facing the camera. The enabled flag is
/// its drawing switch.
class LineRenderer : public Component {
  public:
    std::vector<glm::vec3> points;  ///< world points, or local ones without useWorldSpace
    bool useWorldSpace = true;
    bool loop = false;           ///< joins the last point back to the first
    float startWidth = 0.1f;     ///< metres at the first point
    float endWidth = 0.1f;       ///< metres at the last point
    glm::vec4 startColor{1.0f};  ///< r, g, b, alpha at the first point
    glm::vec4 endColor{1.0f};    ///< at the last point

    /// Replaces every point (positionCount + SetPosition in one).
    void SetPositions(std::vector<glm::vec3> value) { points = std::move(value); }
    int positionCount() const { return static_cast<int>(points.size()); }
    /// Resizes the point list; new points sit at the origin.
    void positionCount(int count) { points.resize(count < 0 ? 0 : count, glm::vec3(0.0f)); }
    /// Sets point `index`; ignored outside the list.
    void SetPosition(int index, glm::vec3 point);
    /// Point `index` in world space.
    glm::vec3 WorldPoint(int index) const;
};

}  // namespace sw
