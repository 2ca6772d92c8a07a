/*
 * Samples a chain of cubic curves into a point list that grows with each call, so the old points
 * must be deleted before a rebuild.
 */
#include "game/menus/bezier_path.hpp"

namespace sw::game {

glm::vec3 BezierPath::BezierPathCalculation(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3,
                                            float t) {
    const float u = 1.0f - t;
    return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

void BezierPath::CreateCurve(const std::vector<glm::vec3>& controlPoints) {
    const int n = static_cast<int>(controlPoints.size());
    segments = n / 3;
    // Fewer than three control points make no piece, and returning here also avoids dividing by
    // zero below.
    if (segments == 0) return;
    // Integer division makes the total approximate: 7 control points give 2 segments of 50
    // samples, 101 points with the extra first one.
    const int steps = pointCount / segments;
    for (int i = 0; i < n - 3; i += 3) {
        const glm::vec3& p0 = controlPoints[static_cast<std::size_t>(i)];
        const glm::vec3& p1 = controlPoints[static_cast<std::size_t>(i + 1)];
        const glm::vec3& p2 = controlPoints[static_cast<std::size_t>(i + 2)];
        const glm::vec3& p3 = controlPoints[static_cast<std::size_t>(i + 3)];
        if (i == 0) pathPoints.push_back(BezierPathCalculation(p0, p1, p2, p3, 0.0f));
        for (int j = 0; j < steps; ++j) {
            const float t = static_cast<float>(j) * (1.0f / static_cast<float>(steps));
            pathPoints.push_back(BezierPathCalculation(p0, p1, p2, p3, t));
        }
    }
}

}  // namespace sw::game
