/*
 * Builds triangle meshes out of rings of points. Boxes and tubes are turned into rings and handed
 * to Loft, which skins neighbouring rings and closes the ends with Fan; every face finally passes
 * through Triangle, which settles its winding and appends three fresh vertices. Vertices therefore
 * pile up unshared in the builder until Take merges the equal ones and leaves it empty for the
 * next mesh.
 */
#include "frontend/desktop/mesh_builder.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace sw {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr glm::vec2 kRound(-1.0f, -1.0f);  // built meshes keep their UVs as they are

glm::vec3 Centroid(const Ring& ring) {
    glm::vec3 sum(0.0f);
    for (const glm::vec3& p : ring) sum += p;
    return ring.empty() ? sum : sum / static_cast<float>(ring.size());
}

// Vectors too short to have a reliable direction yield the fallback, so no NaN reaches a normal.
glm::vec3 SafeNormalize(const glm::vec3& v, const glm::vec3& fallback) {
    const float length = glm::length(v);
    return length > 1e-8f ? v / length : fallback;
}

MeshVertex Vertex(const glm::vec3& p, const glm::vec3& n, const Surface& s) {
    MeshVertex v;
    v.position = p;
    v.normal = n;
    v.uv = glm::vec2(0.5f);  // the middle of the white texture
    v.uvAxes = kRound;
    v.color = s.color;
    v.finish = {s.gloss, s.glow};
    return v;
}

}  // namespace

// The cross product gives the side the points face as listed; if that opposes `outward`, b and c
// swap places. Its length is twice the area, so triangles below about 5e-8 square units are
// dropped, which lets callers pass pinched or repeated points freely.
void MeshBuilder::Triangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c,
                           const glm::vec3& outward) {
    const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::dot(n, n) < 1e-14f) return;  // nothing to see, and no direction to trust
    const auto base = static_cast<std::uint32_t>(geometry_.vertices.size());
    geometry_.vertices.push_back(a);
    if (glm::dot(n, outward) >= 0.0f) {
        geometry_.vertices.push_back(b);
        geometry_.vertices.push_back(c);
    } else {
        geometry_.vertices.push_back(c);
        geometry_.vertices.push_back(b);
    }
    geometry_.indices.insert(geometry_.indices.end(), {base, base + 1, base + 2});
}

// Maps each old vertex to the first one with the same bytes, then rewrites the indices through
// that map. A Quad stored as a b c, a c d has six vertices; it leaves with four and the indices 0
// 1 2, 0 2 3.
MeshGeometry MeshBuilder::Take() {
    // Byte for byte, so only corners that would shade exactly alike are merged, and the
    // triangles keep their order (a tie at the same depth resolves as before).
    static_assert(sizeof(MeshVertex) == 15 * sizeof(float), "no padding bytes to compare");
    MeshGeometry out;
    out.vertices.reserve(geometry_.vertices.size() / 2);
    out.indices.reserve(geometry_.indices.size());
    // The keys are views into geometry_.vertices, so that vector must not change or be cleared
    // until the last lookup is done.
    std::unordered_map<std::string_view, std::uint32_t> seen;
    seen.reserve(geometry_.vertices.size());
    std::vector<std::uint32_t> merged(geometry_.vertices.size());
    for (std::size_t i = 0; i < geometry_.vertices.size(); ++i) {
        const MeshVertex& v = geometry_.vertices[i];
        const std::string_view bytes(reinterpret_cast<const char*>(&v), sizeof v);
        const auto [it, added] =
            seen.try_emplace(bytes, static_cast<std::uint32_t>(out.vertices.size()));
        if (added) out.vertices.push_back(v);
        merged[i] = it->second;
    }
    for (const std::uint32_t index : geometry_.indices) out.indices.push_back(merged[index]);
    geometry_ = {};
    return out;
}

// Works in two passes: the first sums face normals at every ring point, the second emits the quads
// with those sums normalised. Fewer than two rings, or rings of unequal count, add nothing at all,
// since point k of one ring is joined to point k of the next.
void MeshBuilder::Loft(const std::vector<Ring>& rings, bool capStart, bool capEnd,
                       const Painter& paint, const Surface& caps) {
    if (rings.size() < 2) return;
    const size_t count = rings[0].size();
    for (const Ring& r : rings) {
        if (r.size() != count) return;
    }
    std::vector<glm::vec3> centres;
    for (const Ring& r : rings) centres.push_back(Centroid(r));

    // Smooth normals: each point takes the outward faces round it, weighted by their area.
    std::vector<std::vector<glm::vec3>> normals(rings.size(),
                                                std::vector<glm::vec3>(count, glm::vec3(0.0f)));
    auto faceNormal = [&](size_t i, size_t k) {
        const size_t k1 = (k + 1) % count;
        const glm::vec3 &a = rings[i][k], &b = rings[i][k1], &c = rings[i + 1][k1],
                        &d = rings[i + 1][k];
        // The cross product of the diagonals is twice the area of a flat quad in length, so
        // leaving it unnormalised provides the area weighting. It also keeps a direction when one
        // edge has shrunk to a point. The sign then comes from the centre line, whichever way
        // round the ring runs.
        glm::vec3 n = glm::cross(c - a, d - b);
        const glm::vec3 middle = (a + b + c + d) * 0.25f;
        if (glm::dot(n, middle - (centres[i] + centres[i + 1]) * 0.5f) < 0.0f) n = -n;
        return n;
    };
    for (size_t i = 0; i + 1 < rings.size(); ++i) {
        for (size_t k = 0; k < count; ++k) {
            const glm::vec3 n = faceNormal(i, k);
            const size_t k1 = (k + 1) % count;
            normals[i][k] += n;
            normals[i][k1] += n;
            normals[i + 1][k] += n;
            normals[i + 1][k1] += n;
        }
    }
    for (size_t i = 0; i + 1 < rings.size(); ++i) {
        for (size_t k = 0; k < count; ++k) {
            const size_t k1 = (k + 1) % count;
            const glm::vec3 &a = rings[i][k], &b = rings[i][k1], &c = rings[i + 1][k1],
                            &d = rings[i + 1][k];
            const glm::vec3 middle = (a + b + c + d) * 0.25f;
            // Asked once per quad, so its four corners share one surface. Neighbouring quads
            // painted differently keep separate vertices in Take, giving a sharp colour edge under
            // smooth shading.
            const Surface s = paint(static_cast<int>(i), static_cast<int>(k), middle);
            const glm::vec3 out = faceNormal(i, k);
            const glm::vec3 fallback = SafeNormalize(out, {0, 1, 0});
            const MeshVertex va = Vertex(a, SafeNormalize(normals[i][k], fallback), s);
            const MeshVertex vb = Vertex(b, SafeNormalize(normals[i][k1], fallback), s);
            const MeshVertex vc = Vertex(c, SafeNormalize(normals[i + 1][k1], fallback), s);
            const MeshVertex vd = Vertex(d, SafeNormalize(normals[i + 1][k], fallback), s);
            // Each half is oriented by its own outward side: a degenerate corner (a ring
            // pinched to a point) must not flip its neighbour.
            Triangle(va, vb, vc, out);
            Triangle(va, vc, vd, out);
        }
    }
    // A cap faces away from the neighbouring ring's centre; if the two centres coincide, the z
    // axis stands in. Its vertices carry this flat normal instead of the smoothed ones, so the rim
    // stays a crisp edge.
    if (capStart) {
        const glm::vec3 n = SafeNormalize(centres.front() - centres[1], {0, 0, -1});
        Fan(centres.front(), rings.front(), n, caps);
    }
    if (capEnd) {
        const glm::vec3 n = SafeNormalize(centres.back() - centres[centres.size() - 2], {0, 0, 1});
        Fan(centres.back(), rings.back(), n, caps);
    }
}

void MeshBuilder::RoundedBox(const glm::vec3& centre, const glm::vec3& half, float radius,
                             const Surface& surface) {
    // A radius beyond the smallest half extent would turn the straight parts negative.
    const float r = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    // Small parts (lamps, struts, bumpers): two steps of rounding read as round at play
    // distance and keep each box under a hundred triangles.
    constexpr int kSteps = 2;
    std::vector<Ring> rings;
    // A quarter round at each end, lofted along z.
    for (int end = 0; end < 2; ++end) {
        for (int s = 0; s <= kSteps; ++s) {
            // Steps run 2, 1, 0 at the near end and 0, 1, 2 at the far one, so z only increases.
            // With half.z 1 and r 0.1 the rings lie at -1, -0.971, -0.9, 0.9, 0.971 and 1, inset
            // by 0.1, 0.029, 0, 0, 0.029 and 0.1.
            const int step = end == 0 ? kSteps - s : s;
            const float a = 0.5f * kPi * static_cast<float>(step) / kSteps;
            const float inset = r * (1.0f - std::cos(a));
            const float z = (half.z - r + r * std::sin(a)) * (end == 0 ? -1.0f : 1.0f);
            // One arc step gives eight points on every ring, even where the corner radius reaches
            // zero, so Loft accepts them all. That makes at most 80 side and 16 cap triangles.
            rings.push_back(RoundedRectRing(centre + glm::vec3(0, 0, z), {1, 0, 0}, {0, 1, 0},
                                            half.x - inset, half.y - inset,
                                            std::max(r - inset, 0.0f), 1));
        }
    }
    Loft(
        rings, true, true, [&](int, int, const glm::vec3&) { return surface; }, surface);
}

void MeshBuilder::Tube(const glm::vec3& a, const glm::vec3& b, float radius, const Surface& surface,
                       int sides) {
    const glm::vec3 axis = SafeNormalize(b - a, {0, 1, 0});
    // The helper axis must not be parallel to the bar, or the cross product vanishes; bars close
    // to vertical therefore use x instead of y.
    const glm::vec3 side = SafeNormalize(
        glm::cross(axis, std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0)),
        {1, 0, 0});
    const glm::vec3 other = glm::cross(axis, side);
    Ring r0, r1;
    for (int i = 0; i < sides; ++i) {
        const float t = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
        const glm::vec3 o = (side * std::cos(t) + other * std::sin(t)) * radius;
        r0.push_back(a + o);
        r1.push_back(b + o);
    }
    Loft(
        {r0, r1}, true, true, [&](int, int, const glm::vec3&) { return surface; }, surface);
}

// The outline closes on itself, its last point joining the first. `normal` serves for both shading
// and winding and is stored as given, so it should have unit length.
void MeshBuilder::Fan(const glm::vec3& centre, const Ring& outline, const glm::vec3& normal,
                      const Surface& surface) {
    const MeshVertex c = Vertex(centre, normal, surface);
    for (size_t i = 0; i < outline.size(); ++i) {
        const glm::vec3& p0 = outline[i];
        const glm::vec3& p1 = outline[(i + 1) % outline.size()];
        Triangle(c, Vertex(p0, normal, surface), Vertex(p1, normal, surface), normal);
    }
}

void MeshBuilder::Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                       const glm::vec3& d, const glm::vec3& normal, const Surface& surface) {
    const MeshVertex va = Vertex(a, normal, surface), vb = Vertex(b, normal, surface),
                     vc = Vertex(c, normal, surface), vd = Vertex(d, normal, surface);
    // Split along the a-c diagonal, so the points must follow the outline; either direction round
    // it works.
    Triangle(va, vb, vc, normal);
    Triangle(va, vc, vd, normal);
}

// Returns 4 * (arc + 1) points plus two for each split, whatever the sizes, so rings made with the
// same arc and split counts can be lofted together. `arc` must be at least 1, as it divides the
// corner angle.
Ring RoundedRectRing(const glm::vec3& centre, const glm::vec3& u, const glm::vec3& v, float halfU,
                     float halfV, float radius, int arc, const std::vector<float>& splitsU,
                     const std::vector<float>& splitsV) {
    const float r = std::clamp(radius, 0.0f, std::min(halfU, halfV));
    const float su = halfU - r, sv = halfV - r;  // half lengths of the straight edges
    Ring ring;
    auto at = [&](float a, float b) { ring.push_back(centre + u * a + v * b); };
    // Each corner sweeps a quarter turn from angle `from`. For half sizes 2 and 1 with r 0.5, the
    // first corner is centred at (1.5, -0.5) and runs from (1.5, -1) to (2, -0.5), where the right
    // edge begins.
    auto corner = [&](float cu, float cv, float from) {
        for (int i = 0; i <= arc; ++i) {
            const float t = from + 0.5f * kPi * static_cast<float>(i) / static_cast<float>(arc);
            at(cu + r * std::cos(t), cv + r * std::sin(t));
        }
    };
    std::vector<float> up(splitsV), across(splitsU);
    std::sort(up.begin(), up.end());
    std::sort(across.begin(), across.end());
    // Splits outside a straight edge (a pinched ring) sit at its end, keeping the count.
    corner(su, -sv, 1.5f * kPi);
    // Splits are walked in the ring's direction: ascending on the right and bottom edges,
    // descending on the top and left.
    for (float s : up) at(halfU, std::clamp(s, -sv, sv));
    corner(su, sv, 0.0f);
    for (auto it = across.rbegin(); it != across.rend(); ++it) at(std::clamp(*it, -su, su), halfV);
    corner(-su, sv, 0.5f * kPi);
    for (auto it = up.rbegin(); it != up.rend(); ++it) at(-halfU, std::clamp(*it, -sv, sv));
    corner(-su, -sv, kPi);
    for (float s : across) at(std::clamp(s, -su, su), -halfV);
    return ring;
}

}  // namespace sw
