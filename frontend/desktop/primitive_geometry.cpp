#include "frontend/desktop/primitive_geometry.hpp"

#include <cmath>

namespace sw {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSegments = 24;  // around round shapes: smooth enough at play distances

void AddQuad(MeshGeometry& g, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n,
             glm::vec2 axes) {
    // a-b-c-d run counter-clockwise about n; uv (0,0) at a, (1,0) at b, (1,1) at c.
    const auto base = static_cast<std::uint32_t>(g.vertices.size());
    g.vertices.push_back({a, n, {0, 0}, axes});
    g.vertices.push_back({b, n, {1, 0}, axes});
    g.vertices.push_back({c, n, {1, 1}, axes});
    g.vertices.push_back({d, n, {0, 1}, axes});
    g.indices.insert(g.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void AddTriangle(MeshGeometry& g, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 n, glm::vec2 ua,
                 glm::vec2 ub, glm::vec2 uc, glm::vec2 axes) {
    const auto base = static_cast<std::uint32_t>(g.vertices.size());
    g.vertices.push_back({a, n, ua, axes});
    g.vertices.push_back({b, n, ub, axes});
    g.vertices.push_back({c, n, uc, axes});
    g.indices.insert(g.indices.end(), {base, base + 1, base + 2});
}

MeshGeometry Box() {
    MeshGeometry g;
    const float h = 0.5f;
    // Tops run u across x and v along z, so a road box shows its lanes along its length.
    AddQuad(g, {h, h, -h}, {-h, h, -h}, {-h, h, h}, {h, h, h}, {0, 1, 0}, {0, 2});       // top
    AddQuad(g, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0}, {0, 2});  // bottom
    AddQuad(g, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0}, {1, 2});       // +x
    AddQuad(g, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0}, {2, 1});  // -x
    AddQuad(g, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1}, {0, 1});       // +z
    AddQuad(g, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1}, {1, 0});  // -z
    return g;
}

MeshGeometry Wedge() {
    MeshGeometry g;
    const float h = 0.5f;
    const glm::vec3 slope = glm::normalize(glm::vec3(0, 1, -1));
    // The slope rises from the low front edge (−z, bottom) to the high back edge (+z, top);
    // u runs across (x), v up the slope, so a road texture runs along the ramp.
    AddQuad(g, {h, -h, -h}, {-h, -h, -h}, {-h, h, h}, {h, h, h}, slope, {0, 2});
    AddQuad(g, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0}, {0, 2});
    AddQuad(g, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1}, {0, 1});
    AddTriangle(g, {h, -h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0}, {0, 0}, {1, 1}, {1, 0}, {2, 1});
    AddTriangle(g, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-1, 0, 0}, {0, 0}, {1, 0}, {1, 1},
                {2, 1});
    return g;
}

MeshGeometry Plane() {
    MeshGeometry g;
    AddQuad(g, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0, 1, 0},
            {0, 2});
    return g;
}

MeshGeometry Quad() {
    MeshGeometry g;
    AddQuad(g, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0, -1},
            {1, 0});
    return g;
}

MeshGeometry Cylinder() {
    MeshGeometry g;
    const glm::vec2 round(-1, -1);
    for (int i = 0; i < kSegments; ++i) {
        const float a0 = 2 * kPi * i / kSegments, a1 = 2 * kPi * (i + 1) / kSegments;
        const glm::vec3 p0(0.5f * std::cos(a0), 0, 0.5f * std::sin(a0));
        const glm::vec3 p1(0.5f * std::cos(a1), 0, 0.5f * std::sin(a1));
        const glm::vec3 n0 = glm::normalize(p0), n1 = glm::normalize(p1);
        const auto base = static_cast<std::uint32_t>(g.vertices.size());
        const float u0 = static_cast<float>(i) / kSegments,
                    u1 = static_cast<float>(i + 1) / kSegments;
        g.vertices.push_back({p0 + glm::vec3(0, -0.5f, 0), n0, {u0, 0}, round});
        g.vertices.push_back({p1 + glm::vec3(0, -0.5f, 0), n1, {u1, 0}, round});
        g.vertices.push_back({p1 + glm::vec3(0, 0.5f, 0), n1, {u1, 1}, round});
        g.vertices.push_back({p0 + glm::vec3(0, 0.5f, 0), n0, {u0, 1}, round});
        // Counter-clockwise seen from outside: angle grows from +x toward +z.
        g.indices.insert(g.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
        const glm::vec2 c(0.5f);
        AddTriangle(g, {0, 0.5f, 0}, p1 + glm::vec3(0, 0.5f, 0), p0 + glm::vec3(0, 0.5f, 0),
                    {0, 1, 0}, c, c + glm::vec2(p1.x, p1.z), c + glm::vec2(p0.x, p0.z), round);
        AddTriangle(g, {0, -0.5f, 0}, p0 + glm::vec3(0, -0.5f, 0), p1 + glm::vec3(0, -0.5f, 0),
                    {0, -1, 0}, c, c + glm::vec2(p0.x, p0.z), c + glm::vec2(p1.x, p1.z), round);
    }
    return g;
}

// A sphere of radius 0.5 whose middle band is stretched by `stretch` along y (0: sphere,
// 0.5: the capsule of height 1 with radius 0.25 caps scaled into the unit cube).
MeshGeometry Ellipsoid(float radius, float stretch) {
    MeshGeometry g;
    const int rings = kSegments / 2;
    for (int r = 0; r <= rings; ++r) {
        const float phi = kPi * r / rings;  // 0 at the top
        const float y = std::cos(phi), s = std::sin(phi);
        for (int i = 0; i <= kSegments; ++i) {
            const float theta = 2 * kPi * i / kSegments;
            const glm::vec3 n(s * std::cos(theta), y, s * std::sin(theta));
            glm::vec3 p = n * radius;
            p.y += (y >= 0 ? stretch : -stretch);
            g.vertices.push_back(
                {p,
                 n,
                 {static_cast<float>(i) / kSegments, 1.0f - static_cast<float>(r) / rings},
                 {-1, -1}});
        }
    }
    const int row = kSegments + 1;
    for (int r = 0; r < rings; ++r) {
        for (int i = 0; i < kSegments; ++i) {
            const auto a = static_cast<std::uint32_t>(r * row + i), b = a + 1;
            const auto c = static_cast<std::uint32_t>((r + 1) * row + i), d = c + 1;
            g.indices.insert(g.indices.end(), {a, b, d, a, d, c});
        }
    }
    return g;
}

}  // namespace

MeshGeometry BuildPrimitive(PrimitiveMesh mesh) {
    switch (mesh) {
        case PrimitiveMesh::Box:
            return Box();
        case PrimitiveMesh::Wedge:
            return Wedge();
        case PrimitiveMesh::Cylinder:
            return Cylinder();
        case PrimitiveMesh::Sphere:
            return Ellipsoid(0.5f, 0.0f);
        case PrimitiveMesh::Plane:
            return Plane();
        case PrimitiveMesh::Capsule:
            return Ellipsoid(0.25f, 0.25f);
        case PrimitiveMesh::Quad:
            return Quad();
    }
    return Box();
}

}  // namespace sw
