#include "frontend/desktop/road_bend_geometry.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/render/road_bend.hpp"

namespace sw {
namespace {

struct Mitre {
    float half;   ///< the centre line's half length, in units of the box's length
    float slope;  ///< how far the end moves along z per unit of x
};

Mitre MitreOf(const RoadBend& bend, const glm::vec3& scale) {
    const float length = std::max(std::abs(scale.z), 1e-3f);
    const float half = std::clamp(0.5f * bend.length / length, 0.05f, 0.5f);
    // Turning right the left (−x) side is the outer one and runs longer.
    const float slope =
        -std::tan(0.5f * bend.bend * 3.14159265f / 180.0f) * std::abs(scale.x) / length;
    // Never past the box's own ends, whatever the numbers: the collider is that box.
    const float room = 2.0f * (0.5f - half);
    return {half, std::clamp(slope, -room, room)};
}

}  // namespace

MeshGeometry BuildRoadBend(const RoadBend& bend, const glm::vec3& scale) {
    const Mitre m = MitreOf(bend, scale);
    const float h = 0.5f;
    // A box corner's z of ±h moves onto the end it belongs to.
    auto at = [&](glm::vec3 p) {
        p.z = p.z > 0.0f ? m.half + m.slope * p.x : -m.half - m.slope * p.x;
        return p;
    };
    MeshGeometry g;
    // The same faces, corners and axes as the box; the coordinate a face runs along z
    // follows the moved corners, so textures stay pinned to the world as on a plain slab.
    auto quad = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n,
                    glm::vec2 axes) {
        const glm::vec3 corners[4] = {a, b, c, d};
        const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        const auto base = static_cast<std::uint32_t>(g.vertices.size());
        for (int i = 0; i < 4; ++i) {
            const glm::vec3 p = at(corners[i]);
            glm::vec2 uv = uvs[i];
            if (axes.x == 2.0f) uv.x = p.z + 0.5f;
            if (axes.y == 2.0f) uv.y = p.z + 0.5f;
            g.vertices.push_back({p, n, uv, axes});
        }
        g.indices.insert(g.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    const glm::vec3 endNormal = glm::normalize(glm::vec3(-m.slope, 0.0f, 1.0f));
    const glm::vec3 startNormal = glm::normalize(glm::vec3(-m.slope, 0.0f, -1.0f));
    quad({h, h, -h}, {-h, h, -h}, {-h, h, h}, {h, h, h}, {0, 1, 0}, {0, 2});
    quad({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0}, {0, 2});
    quad({h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0}, {1, 2});
    quad({-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0}, {2, 1});
    quad({-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, endNormal, {0, 1});
    quad({-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, startNormal, {1, 0});
    return g;
}

std::string ShapeKey(const RoadBend& bend, const glm::vec3& scale) {
    const Mitre m = MitreOf(bend, scale);
    char key[64];
    std::snprintf(key, sizeof key, "bend:%.4f:%.4f", m.half, m.slope);
    return key;
}

}  // namespace sw
