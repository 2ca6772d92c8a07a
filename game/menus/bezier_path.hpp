#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace sw::game {

/// Points along a chain of cubic Bezier pieces through control points taken three at a time
/// (a piece from point i to point i+3, i = 0, 3, 6, ...), about `pointCount` in all.
class BezierPath {
  public:
    std::vector<glm::vec3> pathPoints;
    int segments = 0;
    int pointCount = 100;

    void DeletePath() { pathPoints.clear(); }
    /// Appends the points of every whole piece of `controlPoints`: the first point twice,
    /// then pointCount / segments samples per piece from t = 0, each piece's own end left
    /// to the next piece's start.
    void CreateCurve(const std::vector<glm::vec3>& controlPoints);
    /// B(t) = (1−t)³·p0 + 3(1−t)²t·p1 + 3(1−t)t²·p2 + t³·p3.
    static glm::vec3 BezierPathCalculation(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3,
                                           float t);
};

}  // namespace sw::game
