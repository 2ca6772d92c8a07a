#include "frontend/desktop/ribbon_strip.hpp"

#include <cstddef>

namespace sw {
namespace {

// Ends closer than this (metres) are the same point: a curve's pieces are computed from
// the same numbers at both sides of a joint.
constexpr float kJoin = 1e-4f;

bool Same(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d) < kJoin * kJoin;
}

}  // namespace

void RibbonStrip::Clear() {
    runs_.clear();
    pieces_ = 0;
}

void RibbonStrip::Add(glm::vec3 from, glm::vec3 to, float fromWidth, float toWidth,
                      glm::vec4 fromColor, glm::vec4 toColor) {
    if (Same(from, to)) return;
    ++pieces_;
    if (runs_.empty() || !Same(runs_.back().points.back().position, from)) {
        runs_.push_back({{{from, fromWidth, fromColor}}});
    }
    runs_.back().points.push_back({to, toWidth, toColor});
}

void RibbonStrip::Build(glm::vec3 eye, glm::vec3 fallbackSide, std::vector<Vertex>& out) const {
    std::vector<glm::vec3> sides;
    for (const Run& run : runs_) {
        const std::vector<Point>& p = run.points;
        const std::size_t n = p.size();
        const bool closed = n > 2 && Same(p.front().position, p.back().position);
        sides.assign(n, glm::vec3(0.0f));
        for (std::size_t i = 0; i < n; ++i) {
            // The direction through the point from its neighbours; round a closed run's
            // seam the neighbours are the last piece's start and the first piece's end.
            glm::vec3 before = p[i > 0 ? i - 1 : 0].position;
            glm::vec3 after = p[i + 1 < n ? i + 1 : n - 1].position;
            if (closed && (i == 0 || i == n - 1)) {
                before = p[n - 2].position;
                after = p[1].position;
            }
            const glm::vec3 along = after - before;
            glm::vec3 side = glm::cross(along, eye - p[i].position);
            const float length = glm::length(side);
            side = length > 1e-6f ? side / length : fallbackSide;
            sides[i] = side * (p[i].width * 0.5f);
        }
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const Vertex a{p[i].position - sides[i], p[i].color};
            const Vertex b{p[i + 1].position - sides[i + 1], p[i + 1].color};
            const Vertex c{p[i + 1].position + sides[i + 1], p[i + 1].color};
            const Vertex d{p[i].position + sides[i], p[i].color};
            out.insert(out.end(), {a, b, c, a, c, d});
        }
    }
}

}  // namespace sw
