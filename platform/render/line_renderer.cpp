/*
 * Edits and reads a line's points, converting them to world space on request.
 */
#include "platform/render/line_renderer.hpp"

#include "platform/core/component_registry.hpp"
#include "platform/core/transform.hpp"

namespace sw {

void LineRenderer::SetPosition(int index, glm::vec3 point) {
    if (index < 0 || index >= positionCount()) return;
    points[index] = point;
}

glm::vec3 LineRenderer::WorldPoint(int index) const {
    // Unlike SetPosition, which ignores a bad index, at() throws std::out_of_range; a negative
    // index converts to a huge one and throws too.
    const glm::vec3 p = points.at(index);
    return useWorldSpace ? p : transform().TransformPoint(p);
}

// Both widths and colours are registered beside the points.
SW_REGISTER_COMPONENT(LineRenderer) {
    t.Field("points", &LineRenderer::points)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor);
}

}  // namespace sw
