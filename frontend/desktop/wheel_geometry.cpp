#include <algorithm>
#include <cmath>

#include "frontend/desktop/mesh_builder.hpp"
#include "frontend/desktop/vehicle_geometry.hpp"
#include "platform/render/vehicle_look.hpp"

namespace sw {
namespace {

constexpr float kPi = 3.14159265358979f;

// Steps round the wheel's curves. Every triangle is set up on the drawing thread of a
// software rasteriser, so a full wheel stays near a thousand and a light one (four to a
// car on every frame at low quality) near four hundred. Even round the tyre, for the
// off-road tread's blocks.
struct Steps {
    int around;    // rings round the tyre
    int shoulder;  // points on each rounded corner of the tyre's cross-section
    int circle;    // segments of the rim's lip, the disc and the brake behind it
    int hub;
};

Steps StepsFor(MeshDetail detail) {
    return detail == MeshDetail::Light ? Steps{14, 1, 10, 8} : Steps{22, 3, 16, 12};
}

glm::vec3 Radial(float angle) {
    return {0.0f, std::cos(angle), std::sin(angle)};
}

// The tyre is its cross-section swept round the axle, so the tread, shoulders and
// sidewalls come out rounded and every quad faces away from the rubber's core.
void Tyre(MeshBuilder& b, const WheelLook& l, float rim, const Steps& steps) {
    const int around = steps.around;
    const float outer = std::max(l.radius, rim + 0.04f);
    const float halfWidth = std::max(l.width * 0.5f, 0.04f);
    const float block = l.offRoad ? std::min(0.045f, (outer - rim) * 0.3f) : 0.0f;
    std::vector<Ring> rings;
    for (int i = 0; i <= around; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i % around) / around;
        // Off-road tyres: every other ring stands out as a tread block.
        const float reach = (l.offRoad && i % 2 == 1) ? outer - block : outer;
        const float halfDepth = (reach - rim) * 0.5f;
        const glm::vec3 centre = Radial(a) * (rim + halfDepth);
        rings.push_back(RoundedRectRing(
            centre, {1, 0, 0}, Radial(a), halfWidth, halfDepth,
            std::min(halfWidth, halfDepth) * 0.7f, steps.shoulder,
            {-halfWidth * 0.45f, -halfWidth * 0.3f, halfWidth * 0.3f, halfWidth * 0.45f}));
    }
    const Surface rubber{l.tyreColor, 0.1f, 0.0f};
    const Surface groove{l.tyreColor * 0.45f, 0.0f, 0.0f};
    const Surface wall{l.tyreColor * 1.5f + glm::vec3(0.02f), 0.15f, 0.0f};
    auto painter = [&, outer](int ring, int, const glm::vec3& m) {
        const float r = std::hypot(m.y, m.z);
        if (r < outer - 0.06f) return wall;
        const float x = std::abs(m.x);
        if (x > halfWidth * 0.3f && x < halfWidth * 0.45f) return groove;
        // Sipes across the tread show the wheel turning.
        if (!l.offRoad && ring % 3 == 0) return groove;
        return rubber;
    };
    b.Loft(rings, false, false, painter, rubber);
}

void RimFace(MeshBuilder& b, const WheelLook& l, float rim, float side, const Steps& steps) {
    const glm::vec3 normal(side, 0, 0);
    const float face = side * (std::max(l.width * 0.5f, 0.04f) - 0.02f);
    const Surface metal{l.rimColor, 0.9f, 0.0f};
    const Surface dark{l.rimColor * 0.35f, 0.4f, 0.0f};
    // The barrel's lip round the edge.
    const int segments = steps.circle;
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2.0f * kPi * static_cast<float>(i) / segments;
        const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / segments;
        const glm::vec3 x(face, 0, 0);
        b.Quad(x + Radial(a0) * (rim * 0.84f), x + Radial(a1) * (rim * 0.84f), x + Radial(a1) * rim,
               x + Radial(a0) * rim, normal, metal);
    }
    const glm::vec3 hubAt(face + side * 0.012f, 0, 0);
    Ring hub;
    for (int i = 0; i < steps.hub; ++i)
        hub.push_back(hubAt + Radial(2.0f * kPi * i / steps.hub) * (rim * 0.24f));
    b.Fan(hubAt, hub, normal, metal);
    const int spokes = std::clamp(l.spokes, 3, 12);
    if (l.rim == RimStyle::Disc) {
        Ring disc;
        for (int i = 0; i < segments; ++i)
            disc.push_back(glm::vec3(face, 0, 0) +
                           Radial(2.0f * kPi * i / segments) * (rim * 0.85f));
        b.Fan({face, 0, 0}, disc, normal, metal);
        // Vents round the disc.
        for (int i = 0; i < spokes; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / spokes;
            const glm::vec3 at = glm::vec3(face + side * 0.003f, 0, 0) + Radial(a) * (rim * 0.58f);
            const glm::vec3 t = Radial(a + 0.5f * kPi) * (rim * 0.09f),
                            r = Radial(a) * (rim * 0.12f);
            b.Quad(at - t - r, at + t - r, at + t + r, at - t + r, normal, dark);
        }
        return;
    }
    const float root = l.rim == RimStyle::Star ? 0.17f : 0.09f;
    const float tip = l.rim == RimStyle::Star ? 0.035f : 0.065f;
    for (int i = 0; i < spokes; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / spokes;
        const glm::vec3 along = Radial(a), across = Radial(a + 0.5f * kPi);
        const glm::vec3 x(face + side * 0.006f, 0, 0);
        const glm::vec3 p0 = x + along * (rim * 0.2f), p1 = x + along * (rim * 0.86f);
        b.Quad(p0 - across * (rim * root), p1 - across * (rim * tip), p1 + across * (rim * tip),
               p0 + across * (rim * root), normal, metal);
    }
}

}  // namespace

MeshGeometry BuildWheel(const WheelLook& look, MeshDetail detail) {
    MeshBuilder b;
    const Steps steps = StepsFor(detail);
    const float rim = std::clamp(look.rimShare, 0.3f, 0.85f) * look.radius;
    Tyre(b, look, rim, steps);
    // Behind the spokes: the dark of the brake and the barrel, one face each way.
    Ring disc;
    for (int i = 0; i < steps.circle; ++i)
        disc.push_back(Radial(2.0f * kPi * static_cast<float>(i) / steps.circle) * rim);
    const Surface shade{{0.05f, 0.05f, 0.055f}, 0.0f, 0.0f};
    for (const float side : {1.0f, -1.0f}) {
        Ring at = disc;
        for (glm::vec3& p : at) p.x = side * 0.01f;
        b.Fan({side * 0.01f, 0, 0}, at, {side, 0, 0}, shade);
        RimFace(b, look, rim, side, steps);
    }
    return b.Take();
}

}  // namespace sw
