/*
 * Turns a vehicle's look into the coloured triangles of its body, and vehicle and wheel looks into
 * text keys for sharing meshes. BuildVehicleBody hands one MeshBuilder to each part in turn, and
 * the parts add to it without reading each other's output. What ties them together is BodyShape,
 * which gives the lower body's section at a given z, so bumpers, lamps, spoiler and racing number
 * are placed against the same outline that LowerBody lofts. The nose points along +z, with y up
 * and x across. A ShapeKey has to cover the fields its builder reads, so the two change together.
 */
#include "frontend/desktop/vehicle_geometry.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "frontend/desktop/mesh_builder.hpp"
#include "platform/render/vehicle_look.hpp"

namespace sw {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kPaintGloss = 0.8f;
constexpr float kGlassGloss = 1.0f;
// Bumpers stand proud of the body ends by this much (metres).
constexpr float kBumperDepth = 0.08f;

// The lower body's outline seen from the side and above, at station z.
struct Section {
    float bottom, top, halfWidth;
};

// Starts from the flat section at belt height and takes height and width away by how far z has
// gone into the nose or the tail. z is measured from the middle of the body.
class BodyShape {
  public:
    explicit BodyShape(const VehicleLook& look) : l_(look) {
        // The body stops short of the look's length so that the bumpers can fill the rest: a 4.4 m
        // car gets 2.2 - 0.08 = 2.12. The floor of 0.5 leaves a body to loft even for a length of
        // zero.
        half_ = std::max(0.5f, look.length * 0.5f - kBumperDepth);
    }
    float half() const { return half_; }

    // Shares of the nose and tail slopes reached at z (0 on the flat, 1 at the very end).
    float NoseShare(float z) const {
        // With half_ at 2.12 and a nose of 1.0 the slope starts at 1.12, so z = 1.62 gives a share
        // of 0.5. A nose length of zero counts as 5 cm, which keeps the division below away from
        // zero.
        const float from = half_ - std::max(l_.noseLength, 0.05f);
        return std::clamp((z - from) / std::max(half_ - from, 0.01f), 0.0f, 1.0f);
    }
    float TailShare(float z) const {
        const float from = -half_ + std::max(l_.tailLength, 0.05f);
        return std::clamp((from - z) / std::max(from + half_, 0.01f), 0.0f, 1.0f);
    }
    // The power of 1.7 holds the top up at first and drops it late: halfway along a nose that
    // falls 0.3 m in all, the top is down by about 0.3 * 0.31 = 0.09 m, not 0.15 m.
    Section At(float z) const {
        const float n = NoseShare(z), t = TailShare(z);
        // A bonnet that rounds over rather than a straight chamfer.
        float top = l_.beltHeight - (l_.beltHeight - l_.noseHeight) * std::pow(n, 1.7f);
        // Both drops come off the same top, so they add up where a long nose and a long tail
        // overlap.
        top -= (l_.beltHeight - l_.tailHeight) * std::pow(t, 1.7f);
        // The overhangs lift a little underneath, as bumpers clear the ground.
        const float bottom = l_.bottom + 0.06f * n * n + 0.05f * t * t;
        const float halfWidth = l_.width * 0.5f * (1.0f - 0.06f * n * n - 0.03f * t * t);
        // The section keeps at least 10 cm of height whatever the look says, because LowerBody
        // sizes its rings and their rounding from half of it.
        return {bottom, std::max(top, bottom + 0.1f), halfWidth};
    }

  private:
    // Held by reference, so the look has to outlive the shape; BuildVehicleBody uses both within
    // one call.
    const VehicleLook& l_;
    float half_;
};

Surface Paint(const glm::vec3& c) {
    return {c, kPaintGloss, 0.0f};
}
Surface Matte(const glm::vec3& c) {
    return {c, 0.15f, 0.0f};
}
Surface Lamp(const glm::vec3& c) {
    return {c, 0.5f, 1.0f};
}

void LowerBody(MeshBuilder& b, const VehicleLook& l, const BodyShape& shape, MeshDetail detail) {
    const bool light = detail == MeshDetail::Light;
    const float half = shape.half();
    const float stripe = l.width * 0.11f;
    const float sideLow = l.bottom + (l.beltHeight - l.bottom) * 0.45f;
    // The band's edges also serve as ring splits and as the painter's limits. With the bottom at
    // 0.2 and the belt at 0.9, the band runs from 0.515 to 0.605.
    const float sideHigh = sideLow + 0.09f;
    const float skirt = l.bottom + 0.09f;

    // Stations front to back; a quarter round at each end makes the bevel.
    std::vector<float> stations;
    // One inset per station, pushed in step with it: how far the ring there shrinks on every side
    // to form the bevel.
    std::vector<float> insets;
    const float r = std::clamp(l.bevel, 0.02f, 0.4f);
    const int endSteps = light ? 2 : 3;
    // Counts down so that z rises from the tail's very end. With three steps and r = 0.1 the
    // insets are 0.1, 0.05 and 0.013, at 0, 0.013 and 0.05 m from the end.
    for (int s = endSteps; s >= 1; --s) {
        const float a = 0.5f * kPi * static_cast<float>(s) / endSteps;
        stations.push_back(-(half - r + r * std::sin(a)));
        insets.push_back(r * (1.0f - std::cos(a)));
    }
    // The flat middle needs stations only where the livery and the nose's curve change.
    const float spacing = light ? 0.55f : 0.32f;
    // With half at 2.12 and r at 0.1 the flat part is 4.04 m long, which makes 13 spans at full
    // detail and 8 at light.
    const int middle = std::max(4, static_cast<int>(std::ceil((2.0f * (half - r)) / spacing)));
    for (int i = 0; i <= middle; ++i) {
        stations.push_back(-(half - r) + 2.0f * (half - r) * static_cast<float>(i) / middle);
        insets.push_back(0.0f);
    }
    for (int s = 1; s <= endSteps; ++s) {
        const float a = 0.5f * kPi * static_cast<float>(s) / endSteps;
        stations.push_back(half - r + r * std::sin(a));
        insets.push_back(r * (1.0f - std::cos(a)));
    }

    std::vector<Ring> rings;
    for (size_t i = 0; i < stations.size(); ++i) {
        const float z = stations[i], inset = insets[i];
        const Section s = shape.At(z);
        const float centreY = (s.bottom + s.top) * 0.5f;
        const float halfHeight = (s.top - s.bottom) * 0.5f;
        // A thin nose cannot take the full bevel: round it by what it has, or the end
        // rings would turn inside out.
        const float round = std::min(r, halfHeight * 0.9f);
        // At the very end the inset equals r, so this becomes the whole of round and the corner
        // radius reaches 0. A section of half height 0.05 gets round = 0.045 and still keeps 0.005
        // of half height.
        const float in = inset * round / r;
        // The two lists split the ring's edges at the stripes, the skirt and the side band,
        // relative to the ring's centre, so that colours change along an edge of the mesh rather
        // than across a quad.
        rings.push_back(RoundedRectRing({0, centreY, z}, {1, 0, 0}, {0, 1, 0}, s.halfWidth - in,
                                        halfHeight - in, round - in, light ? 2 : 3,
                                        {-stripe, stripe},
                                        {skirt - centreY, sideLow - centreY, sideHigh - centreY}));
    }

    const Surface paint = Paint(l.paint), accent = Paint(l.accent), trim = Matte(l.trim);
    // The first test that matches wins: the underside and the skirts stay trim under any livery.
    // The section is taken again at the point's own z, so the limits follow the falling nose and
    // tail.
    auto painter = [&](int, int, const glm::vec3& m) {
        const Section s = shape.At(m.z);
        const bool onSide = std::abs(m.x) > s.halfWidth * 0.8f;
        if (m.y < s.bottom + 0.015f) return trim;  // the underside
        if (l.sideSkirts && onSide && m.y < skirt) return trim;
        switch (l.livery) {
            case LiveryPattern::Stripes:
                if (std::abs(m.x) < stripe && m.y > (s.bottom + s.top) * 0.5f) return accent;
                break;
            case LiveryPattern::Side:
                // Along the flanks only, not over a nose that dips below the band.
                if (onSide && m.y > sideLow && m.y < sideHigh && m.y < s.top - r) return accent;
                break;
            case LiveryPattern::TwoTone:
                if (m.y < sideLow) return accent;
                break;
            case LiveryPattern::Plain:
                break;
        }
        return paint;
    };
    b.Loft(rings, true, true, painter, paint);
}

void Cabin(MeshBuilder& b, const VehicleLook& l) {
    // The same test guards the roof lights in Extras, so the two have to agree on what an open car
    // is. Past this point rise is above 0.1 and can be divided by.
    if (l.roofHeight <= l.beltHeight + 0.1f) return;  // an open car: no glasshouse
    const float belt = l.beltHeight;
    const float rise = l.roofHeight - belt;
    const float pillar = (l.roofFront + l.roofBack) * 0.5f;  // the B-pillar, upright
    // Heights of the rings: sunk into the body, the sill, the window tops, the roof's edge.
    const float heights[] = {belt - 0.04f, belt + 0.05f, l.roofHeight - 0.07f, l.roofHeight - 0.02f,
                             l.roofHeight};
    std::vector<Ring> rings;
    for (size_t i = 0; i < std::size(heights); ++i) {
        const float y = heights[i];
        // Runs from 0 at the belt to 1 at the roof and blends each outline value between its cabin
        // and roof figures. The ring sunk below the belt clamps to 0, so it goes straight down
        // into the body.
        const float share = std::clamp((y - belt) / rise, 0.0f, 1.0f);
        const float front = l.cabinFront + (l.roofFront - l.cabinFront) * share;
        const float back = l.cabinBack + (l.roofBack - l.cabinBack) * share;
        float halfWidth = l.width * 0.5f * (l.cabinWidth + (l.roofWidth - l.cabinWidth) * share);
        float halfLength = std::max((front - back) * 0.5f, 0.1f);
        const float centreZ = (front + back) * 0.5f;
        float corner = 0.16f;
        if (i + 1 == std::size(heights)) {
            // The roof's own bevel.
            halfWidth -= 0.04f;
            halfLength -= 0.04f;
            corner -= 0.04f;
        }
        rings.push_back(RoundedRectRing({0, y, centreZ}, {1, 0, 0}, {0, 0, 1}, halfWidth,
                                        halfLength, corner, 2, {},
                                        {pillar - 0.06f - centreZ, pillar + 0.06f - centreZ}));
    }
    const Surface paint = Paint(l.livery == LiveryPattern::TwoTone ? l.accent : l.paint);
    const Surface glass{l.glass, kGlassGloss, 0.0f};
    // Ring points: 3 per corner with two B-pillar splits on each side, so the quads from
    // one point to the next are: corner, corner, side glass, pillar, side glass, ...
    auto painter = [&](int ring, int point, const glm::vec3&) {
        // Strip 1 lies between the sill ring and the window tops, the only band that carries
        // glass.
        if (ring != 1) return paint;
        // Four corners of 3 points and four splits make 16 points a ring. Quads 2, 4, 10 and 12
        // are the side windows around pillars 3 and 11, while 7 and 15 are the two screens. Other
        // corner steps or splits would shift these numbers and put glass on the pillars.
        switch (point) {
            case 2:
            case 4:
            case 7:
            case 10:
            case 12:
            case 15:
                return glass;
            default:
                return paint;
        }
    };
    const Surface roof = Paint(l.livery == LiveryPattern::TwoTone ? l.accent : l.paint);
    b.Loft(rings, false, true, painter, roof);
    // Uses the same 0.11 share of the width as LowerBody, so the stripes line up, and lies 6 mm
    // above the roof so that the two surfaces do not fight for the same depth.
    if (l.livery == LiveryPattern::Stripes) {
        // The stripes run on over the roof.
        const float s = l.width * 0.11f, y = l.roofHeight + 0.006f;
        b.Quad({-s, y, l.roofBack + 0.05f}, {s, y, l.roofBack + 0.05f}, {s, y, l.roofFront - 0.05f},
               {-s, y, l.roofFront - 0.05f}, {0, 1, 0}, Paint(l.accent));
    }
}

void Ends(MeshBuilder& b, const VehicleLook& l, const BodyShape& shape) {
    const float half = shape.half();
    const Surface trim = Matte(l.trim);
    const Section front = shape.At(half - 0.05f), back = shape.At(-half + 0.05f);
    const float r = std::clamp(l.bevel, 0.02f, 0.4f);
    // Bumpers, low and full width.
    for (const float sign : {1.0f, -1.0f}) {
        const Section s = sign > 0 ? front : back;
        // The box is centred on the body's end and reaches 8 cm each way, half of it sunk in. On a
        // 4.4 m car it runs from 2.04 to 2.20, so its outer face lands on the look's full length.
        b.RoundedBox({0, s.bottom + 0.1f, sign * (half + kBumperDepth * 0.5f - 0.04f)},
                     {s.halfWidth * 0.97f, 0.09f, kBumperDepth * 0.5f + 0.04f}, 0.06f, trim);
    }
    // Head lamps just under the bonnet's edge, the grille between them.
    const float lampY = std::max(front.top - r - 0.05f, front.bottom + 0.22f);
    const glm::vec3 lampHalf = l.lamps == LampShape::Wide ? glm::vec3(0.2f, 0.045f, 0.04f)
                                                          : glm::vec3(0.12f, 0.075f, 0.04f);
    // Measured from the lamp's outer edge, so wide and narrow lamps end at the same distance from
    // the flank, clear of the rounded corner.
    const float lampX = front.halfWidth - r * 0.6f - lampHalf.x;
    for (const float sign : {1.0f, -1.0f}) {
        b.RoundedBox({sign * lampX, lampY, half - 0.02f}, lampHalf, 0.03f,
                     Lamp({1.0f, 0.97f, 0.85f}));
    }
    // The grille stops 6 cm short of each lamp, but never gets narrower than 0.2 m in all.
    b.RoundedBox({0, lampY - 0.02f, half - 0.025f},
                 {std::max(lampX - lampHalf.x - 0.06f, 0.1f), 0.06f, 0.04f}, 0.02f,
                 Matte(l.trim * 0.6f));
    // Tail lamps.
    const float tailY = std::max(back.top - r - 0.06f, back.bottom + 0.22f);
    for (const float sign : {1.0f, -1.0f}) {
        b.RoundedBox({sign * (back.halfWidth - r * 0.6f - 0.14f), tailY, -half + 0.02f},
                     {0.14f, 0.05f, 0.04f}, 0.025f, Lamp({0.9f, 0.05f, 0.04f}));
    }
}

void Extras(MeshBuilder& b, const VehicleLook& l, const BodyShape& shape) {
    const float half = shape.half();
    const Section back = shape.At(-half + 0.3f);
    const Surface wingSurface = Paint(l.livery == LiveryPattern::Plain ? l.trim : l.accent);
    if (l.spoiler == SpoilerKind::Lip) {
        b.RoundedBox({0, back.top + 0.025f, -half + 0.2f}, {back.halfWidth * 0.85f, 0.03f, 0.12f},
                     0.02f, wingSurface);
    } else if (l.spoiler == SpoilerKind::Wing) {
        const float y = back.top + std::max(l.spoilerHeight, 0.1f);
        const float z = -half + 0.25f;
        for (const float sign : {1.0f, -1.0f}) {
            // The posts run 2 cm past both the sampled deck height and the blade's centre line, so
            // no gap shows at either end.
            b.RoundedBox({sign * back.halfWidth * 0.5f, (back.top + y) * 0.5f, z},
                         {0.03f, (y - back.top) * 0.5f + 0.02f, 0.06f}, 0.015f, Matte(l.trim));
            b.RoundedBox({sign * back.halfWidth * 0.96f, y + 0.02f, z}, {0.015f, 0.08f, 0.2f},
                         0.01f, wingSurface);
        }
        b.RoundedBox({0, y, z}, {back.halfWidth * 0.96f, 0.025f, 0.18f}, 0.02f, wingSurface);
    }
    if (l.bullBar) {
        const Surface steel{{0.22f, 0.23f, 0.25f}, 0.6f, 0.0f};
        const Section front = shape.At(half - 0.05f);
        // Stands 8 cm ahead of the bumper's outer face, so a bull bar adds to the car beyond the
        // look's length.
        const float z = half + kBumperDepth + 0.08f, low = front.bottom + 0.05f;
        const float high = front.top + 0.12f, x = front.halfWidth * 0.45f;
        for (const float sign : {1.0f, -1.0f}) {
            b.Tube({sign * x, low, z}, {sign * x, high, z}, 0.04f, steel);
            b.Tube({sign * x, high, z}, {sign * x, high - 0.1f, half - 0.1f}, 0.035f, steel);
        }
        b.Tube({-x - 0.04f, high, z}, {x + 0.04f, high, z}, 0.04f, steel);
        b.Tube({-x, (low + high) * 0.5f, z}, {x, (low + high) * 0.5f, z}, 0.03f, steel);
    }
    if (l.roofLights && l.roofHeight > l.beltHeight + 0.1f) {
        const float y = l.roofHeight + 0.06f, z = l.roofFront - 0.12f;
        const float reach = l.width * 0.5f * l.roofWidth * 0.8f;
        b.RoundedBox({0, y, z}, {reach, 0.045f, 0.06f}, 0.02f, Matte(l.trim));
        for (int i = 0; i < 4; ++i) {
            // The lamps sit at -0.75, -0.25, 0.25 and 0.75 of reach. Each is 0.36 of reach wide,
            // which leaves 0.14 between neighbours.
            const float x = -reach * 0.75f + reach * 0.5f * static_cast<float>(i);
            b.RoundedBox({x, y, z + 0.05f}, {reach * 0.18f, 0.03f, 0.02f}, 0.01f,
                         Lamp({1.0f, 0.9f, 0.6f}));
        }
    }
}

// Seven-segment strokes of a digit, as (x0, y0, x1, y1) in a 1 x 2 cell.
void DigitStrokes(int digit, std::vector<glm::vec4>& out) {
    static const unsigned char kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                                0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    static const glm::vec4 kStroke[7] = {
        {0, 2, 1, 2}, {1, 1, 1, 2}, {1, 0, 1, 1}, {0, 0, 1, 0},
        {0, 0, 0, 1}, {0, 1, 0, 2}, {0, 1, 1, 1},
    };
    for (int s = 0; s < 7; ++s) {
        // Bit s of a digit's entry switches on kStroke[s], so the two tables have to keep the same
        // order.
        if (kSegments[digit % 10] & (1 << s)) out.push_back(kStroke[s]);
    }
}

void RacingNumber(MeshBuilder& b, const VehicleLook& l, const BodyShape& shape) {
    if (l.number <= 0) return;
    const float z0 = (l.cabinFront + l.cabinBack) * 0.5f;
    const Section s = shape.At(z0);
    const float y0 = l.bottom + (l.beltHeight - l.bottom) * 0.55f;
    const float radius = std::min(0.2f, (l.beltHeight - l.bottom) * 0.42f);
    // Only the last two digits are shown, without a leading zero: 107 reads as 7. The roundel is
    // sized for two figures; three would be wider than the disc.
    const std::string text = std::to_string(l.number % 100);
    // A white roundel with black figures reads on any paint.
    const Surface disc = Matte({0.95f, 0.95f, 0.93f}), ink = Matte({0.05f, 0.05f, 0.06f});
    for (const float side : {1.0f, -1.0f}) {
        const glm::vec3 normal(side, 0, 0);
        const float x = side * (s.halfWidth + 0.004f);
        Ring outline;
        for (int i = 0; i < 20; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / 20.0f;
            outline.push_back({x, y0 + radius * std::sin(a), z0 + radius * std::cos(a)});
        }
        b.Fan({x, y0, z0}, outline, normal, disc);
        // Read from outside, in the game's left-handed frame: someone facing the right
        // door has the car's nose on their right, someone facing the left door its tail.
        const glm::vec3 right(0, 0, side > 0 ? 1.0f : -1.0f);
        const glm::vec3 up(0, 1, 0);
        // Everything scales with the roundel: at radius 0.2 a cell is 0.22 by 0.11 with a gap of
        // 0.05, so two figures span 0.27 and their corners stay inside the disc.
        const float cellH = radius * 1.1f, cellW = cellH * 0.5f, stroke = cellH * 0.13f;
        const float gap = cellW * 0.45f;
        const float total =
            static_cast<float>(text.size()) * cellW + static_cast<float>(text.size() - 1) * gap;
        // The figures lie another 4 mm out from the disc, for the same reason the disc stands off
        // the door: surfaces at one depth would flicker.
        const glm::vec3 origin =
            glm::vec3(x + side * 0.004f, y0 - cellH * 0.5f, z0) - right * (total * 0.5f);
        for (size_t i = 0; i < text.size(); ++i) {
            std::vector<glm::vec4> strokes;
            DigitStrokes(text[i] - '0', strokes);
            const glm::vec3 cell = origin + right * (static_cast<float>(i) * (cellW + gap));
            for (const glm::vec4& st : strokes) {
                const glm::vec3 p0 = cell + right * (st.x * cellW) + up * (st.y * cellH * 0.5f);
                const glm::vec3 p1 = cell + right * (st.z * cellW) + up * (st.w * cellH * 0.5f);
                const glm::vec3 along = glm::normalize(p1 - p0);
                const glm::vec3 across = glm::cross(normal, along) * (stroke * 0.5f);
                // Each stroke runs on by half its thickness at both ends, which fills the corner
                // where two strokes meet at a right angle.
                const glm::vec3 a = p0 - along * (stroke * 0.5f), c = p1 + along * (stroke * 0.5f);
                b.Quad(a - across, c - across, c + across, a + across, normal, ink);
            }
        }
    }
}

// Four significant digits, so values that differ only beyond them give the same text. The comma
// keeps neighbours apart: 1 then 12 cannot read like 11 then 2.
void AppendKey(std::string& key, float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g,", static_cast<double>(v));
    key += text;
}

void AppendKey(std::string& key, const glm::vec3& v) {
    AppendKey(key, v.x);
    AppendKey(key, v.y);
    AppendKey(key, v.z);
}

}  // namespace

MeshGeometry BuildVehicleBody(const VehicleLook& look, MeshDetail detail) {
    MeshBuilder b;
    const BodyShape shape(look);
    // Only the lower body takes the detail; the other parts come out the same at both levels.
    LowerBody(b, look, shape, detail);
    Cabin(b, look);
    Ends(b, look, shape);
    Extras(b, look, shape);
    RacingNumber(b, look, shape);
    return b.Take();
}

// A field that the body's builders read but this key leaves out would let two different looks
// share one mesh. The prefix keeps the detail levels, and bodies and wheels, apart.
std::string ShapeKey(const VehicleLook& l, MeshDetail detail) {
    std::string key = detail == MeshDetail::Light ? "body-light:" : "body:";
    for (float v : {l.length, l.width, l.bottom, l.beltHeight, l.noseHeight, l.noseLength,
                    l.tailHeight, l.tailLength, l.bevel, l.cabinFront, l.cabinBack, l.roofFront,
                    l.roofBack, l.roofHeight, l.cabinWidth, l.roofWidth, l.spoilerHeight})
        AppendKey(key, v);
    for (int v :
         {static_cast<int>(l.spoiler), static_cast<int>(l.lamps), static_cast<int>(l.livery),
          l.bullBar ? 1 : 0, l.roofLights ? 1 : 0, l.sideSkirts ? 1 : 0, l.number})
        key += std::to_string(v) + ",";
    for (const glm::vec3& c : {l.paint, l.accent, l.trim, l.glass}) AppendKey(key, c);
    return key;
}

// Covers what BuildWheel reads, under the same rule as the body's key.
std::string ShapeKey(const WheelLook& l, MeshDetail detail) {
    std::string key = detail == MeshDetail::Light ? "wheel-light:" : "wheel:";
    for (float v : {l.radius, l.width, l.rimShare}) AppendKey(key, v);
    key += std::to_string(static_cast<int>(l.rim)) + "," + std::to_string(l.spokes) + "," +
           (l.offRoad ? "1," : "0,");
    AppendKey(key, l.rimColor);
    AppendKey(key, l.tyreColor);
    return key;
}

}  // namespace sw
