// The UI's pictures: one drawing style for the HUD, the pages and the menu. Shapes are
// drawn as distance fields so every edge is smooth at the size it is painted; panels and
// buttons are drawn in nine slices (see SliceBorder), so their corners stay round on any
// shape of element.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/render/texture_painter.hpp"

namespace sw {
namespace {

constexpr int kSize = 128;
constexpr float kEdge = 1.5f / kSize;  // anti-aliasing width in UV units
// Panels and buttons: the corner radius, and the slice that holds it with room for the
// anti-aliased edge and the rim.
constexpr float kCornerRadius = 0.2f;
constexpr float kSliceBorder = 0.25f;
// The light of a panel's inside, under its lighter rim. The middle slice of every sliced
// picture is one flat colour (see SliceCentre).
constexpr float kPanelInside = 0.8f;

enum class Kind {
    Pedal,
    Coin,
    Glow,
    Circle,
    Steer,
    Arrow,
    Pause,
    Sound,
    Music,
    Lock,
    Open,
    Puff,
    Ring,
    FocusGlow,
    Star,
    Bar,
    WorldCard,
    Button,
    Panel
};

std::string Lower(const std::string& s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool Has(const std::string& lowerName, const char* word) {
    return lowerName.find(word) != std::string::npos;
}

Kind KindOf(const std::string& n) {
    if (n == "focusring") return Kind::Ring;
    if (n == "focusglow") return Kind::FocusGlow;
    if (n == "bar" || Has(n, "_bar")) return Kind::Bar;
    // The world map's cards, "World01".."World05".
    if (n.size() == 7 && n.compare(0, 6, "world0") == 0 && n[6] >= '1' && n[6] <= '5')
        return Kind::WorldCard;
    if (Has(n, "pedal")) return Kind::Pedal;
    if (Has(n, "coin")) return Kind::Coin;
    if (Has(n, "glow") || Has(n, "spark")) return Kind::Glow;
    if (Has(n, "puff")) return Kind::Puff;
    if (Has(n, "icon_pause")) return Kind::Pause;
    if (Has(n, "icon_sound")) return Kind::Sound;
    if (Has(n, "icon_music")) return Kind::Music;
    if (Has(n, "star") && !Has(n, "start")) return Kind::Star;
    if (n == "lock" || Has(n, "icon_lock")) return Kind::Lock;
    if (n == "open" || Has(n, "icon_open")) return Kind::Open;
    if (Has(n, "circle") || Has(n, "knob") || Has(n, "dot") || Has(n, "round")) return Kind::Circle;
    if (Has(n, "steer")) return Kind::Steer;
    if (Has(n, "arrow") || Has(n, "left") || Has(n, "right")) return Kind::Arrow;
    // Pictures of pressable things: buttons and the halves of a choice.
    if (Has(n, "button") || Has(n, "btn") || Has(n, "toggle") || Has(n, "chosen") ||
        Has(n, "quality"))
        return Kind::Button;
    return Kind::Panel;
}

// Coverage of a shape at signed distance `d` (negative inside).
float Smooth(float edge, float d) {
    return std::clamp(0.5f - d / edge, 0.0f, 1.0f);
}

float RoundBox(glm::vec2 p, glm::vec2 half, float radius) {
    const glm::vec2 q = glm::abs(p) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius) {
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - a - ab * t) - radius;
}

// Distance to a five-pointed star with a tip straight up (p's y runs up), `outer` to the
// tips, the notches at `notch` of that: the star folded into one half-tip by mirroring.
float StarDistance(glm::vec2 p, float outer, float notch = 0.45f) {
    const glm::vec2 k1(0.809016994f, -0.587785252f);
    const glm::vec2 k2(-k1.x, k1.y);
    p.x = std::abs(p.x);
    p -= 2.0f * std::max(glm::dot(k1, p), 0.0f) * k1;
    p -= 2.0f * std::max(glm::dot(k2, p), 0.0f) * k2;
    p.x = std::abs(p.x);
    p.y -= outer;
    const glm::vec2 ba = notch * glm::vec2(-k1.y, k1.x) - glm::vec2(0.0f, 1.0f);
    const float h = std::clamp(glm::dot(p, ba) / glm::dot(ba, ba), 0.0f, outer);
    const float side = p.y * ba.x - p.x * ba.y;
    return glm::length(p - ba * h) * (side > 0.0f ? 1.0f : -1.0f);
}

glm::vec4 White(float d) {
    return glm::vec4(1.0f, 1.0f, 1.0f, Smooth(kEdge, d));
}

// The rounded rectangle of panels and buttons, filling the picture.
float Plate(float u, float v) {
    return RoundBox({u - 0.5f, v - 0.5f}, glm::vec2(0.5f - 1.0f / kSize), kCornerRadius);
}

Texture Draw(const std::string& name, Texture::Painter paint) {
    return Texture(name, kSize, kSize, std::move(paint));
}

Texture PaintButton(const std::string& name, float shade) {
    // Lit from above: the face keeps the button's own colour, a darker lip along the
    // bottom reads as its edge standing off the page, and a thin dark rim keeps it crisp
    // on a panel of a similar colour.
    return Draw(name, [=](float u, float v, int, int) {
        const float d = Plate(u, v);
        float light = v < 0.8f ? 1.0f : 0.9f;
        if (v > 0.86f) light = 0.62f;
        if (d > -0.025f) light = std::min(light, 0.72f);
        light *= shade;
        return glm::vec4(light, light, light, Smooth(kEdge, d));
    });
}

Texture PaintBar(const std::string& name) {
    // Progress bars: their colour edge to edge, with a thin darker rim.
    return Draw(name, [](float u, float v, int, int) {
        const float d = Plate(u, v);
        const float light = d > -0.02f ? 0.75f : 1.0f;
        return glm::vec4(light, light, light, Smooth(kEdge, d));
    });
}

Texture PaintPanel(const std::string& name, float shade) {
    // A lighter rim round a slightly darker inside, so panels stand apart from the 3D view
    // and from each other when they overlap.
    return Draw(name, [=](float u, float v, int, int) {
        const float d = Plate(u, v);
        float light = kPanelInside;
        if (d > -0.022f) light = 1.0f;
        light *= shade;
        return glm::vec4(light, light, light, Smooth(kEdge, d));
    });
}

Texture PaintCoin(const std::string& name) {
    // A gold coin: a bevelled rim lit from the upper left, a face with a groove near its
    // edge and a raised star, and a glint.
    const glm::vec3 gold(1.0f, 0.80f, 0.22f), deep(0.80f, 0.48f, 0.08f), pale(1.0f, 0.93f, 0.55f);
    return Draw(name, [=](float u, float v, int, int) {
        const glm::vec2 p(u - 0.5f, v - 0.5f);
        const float r = glm::length(p);
        const glm::vec2 dir = r > 1e-4f ? p / r : glm::vec2(0.0f);
        const float lit = glm::dot(dir, glm::normalize(glm::vec2(-1.0f, -1.0f)));
        glm::vec3 c;
        if (r > 0.39f) {
            c = glm::mix(deep, pale, 0.5f + 0.5f * lit);  // the rim's bevel
        } else if (r > 0.33f) {
            c = glm::mix(deep, gold, 0.5f - 0.5f * lit);  // the groove, lit opposite
        } else {
            c = gold * (1.0f - 0.25f * r);
            // The star, raised from the face.
            const float d = StarDistance({p.x, -p.y - 0.01f}, 0.22f);
            if (d < 0.0f)
                c = glm::mix(pale, gold, std::clamp(-d * 18.0f, 0.0f, 0.6f));
            else if (d < 0.02f)
                c = deep;
        }
        const float glint = std::max(0.0f, 1.0f - glm::length(p - glm::vec2(-0.17f, -0.2f)) / 0.1f);
        c = glm::mix(c, glm::vec3(1.0f), glint * glint * 0.8f);
        return glm::vec4(c, Smooth(kEdge, r - 0.48f));
    });
}

float SpeakerDistance(glm::vec2 q) {
    // The box and the cone it opens into, facing right.
    const float box = RoundBox(q - glm::vec2(0.22f, 0.5f), {0.08f, 0.12f}, 0.02f);
    const float t = std::clamp((q.x - 0.28f) / 0.22f, 0.0f, 1.0f);
    const float halfHeight = 0.12f + 0.18f * t;
    float cone = std::max(std::abs(q.y - 0.5f) - halfHeight, std::max(0.28f - q.x, q.x - 0.50f));
    return std::min(box, cone);
}

Texture PaintSound(const std::string& name) {
    return Draw(name, [](float u, float v, int, int) {
        const glm::vec2 q(u, v);
        float d = SpeakerDistance(q);
        // Two sound waves: arcs round the cone's mouth, within 50 degrees of level.
        const glm::vec2 w = q - glm::vec2(0.46f, 0.5f);
        const float angle = std::abs(std::atan2(w.y, w.x));
        if (w.x > 0.0f && angle < 0.87f) {
            const float r = glm::length(w);
            d = std::min(d, std::abs(r - 0.17f) - 0.035f);
            d = std::min(d, std::abs(r - 0.31f) - 0.035f);
        }
        return White(d);
    });
}

Texture PaintMusic(const std::string& name) {
    // Two beamed quavers.
    return Draw(name, [](float u, float v, int, int) {
        const glm::vec2 q(u, v);
        auto head = [&](glm::vec2 c) {
            const float s = std::sin(-0.35f), k = std::cos(-0.35f);
            const glm::vec2 p = q - c;
            const glm::vec2 turned(p.x * k - p.y * s, p.x * s + p.y * k);
            return (glm::length(turned / glm::vec2(0.12f, 0.085f)) - 1.0f) * 0.085f;
        };
        float d = std::min(head({0.30f, 0.74f}), head({0.70f, 0.66f}));
        d = std::min(d, Segment(q, {0.405f, 0.72f}, {0.405f, 0.22f}, 0.028f));
        d = std::min(d, Segment(q, {0.805f, 0.64f}, {0.805f, 0.14f}, 0.028f));
        d = std::min(d, Segment(q, {0.405f, 0.22f}, {0.805f, 0.14f}, 0.055f));
        return White(d);
    });
}

Texture PaintStar(const std::string& name, bool hollow) {
    return Draw(name, [=](float u, float v, int, int) {
        const float d = StarDistance({u - 0.5f, 0.54f - v}, 0.47f);
        // An empty star is its outline: still there to be earned.
        return White(hollow ? std::abs(d + 0.03f) - 0.03f : d);
    });
}

Texture PaintPadlock(const std::string& name, bool open) {
    return Draw(name, [=](float u, float v, int, int) {
        const glm::vec2 q(u, v);
        const float body = RoundBox(q - glm::vec2(0.5f, 0.66f), {0.28f, 0.21f}, 0.06f);
        // The shackle: a hoop over the body; an open lock has it raised and swung free of
        // the body on one side.
        const float lift = open ? 0.12f : 0.0f;
        const glm::vec2 c(0.5f, 0.40f - lift);
        const glm::vec2 s = q - c;
        float shackle = 1.0f;
        if (s.y < 0.0f) shackle = std::abs(glm::length(s) - 0.17f) - 0.045f;
        shackle = std::min(shackle, Segment(q, c + glm::vec2(-0.17f, 0.0f),
                                            {0.33f, open ? c.y + 0.02f : 0.5f}, 0.045f));
        shackle = std::min(shackle, Segment(q, c + glm::vec2(0.17f, 0.0f), {0.67f, 0.5f}, 0.045f));
        float d = std::min(body, shackle);
        // A keyhole through the body.
        const float hole = std::min(glm::length(q - glm::vec2(0.5f, 0.62f)) - 0.05f,
                                    Segment(q, {0.5f, 0.62f}, {0.5f, 0.74f}, 0.022f));
        d = std::max(d, -hole);
        return White(d);
    });
}

}  // namespace

glm::vec4 TexturePainter::SliceCentre(const std::string& name) {
    const std::string n = Lower(name);
    const float shade = Has(n, "dim") ? 0.4f : 1.0f;
    switch (KindOf(n)) {
        case Kind::Ring:
        case Kind::FocusGlow:
            return glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);  // clear: nothing to fill
        case Kind::Button:
            return glm::vec4(glm::vec3(shade), 1.0f);
        case Kind::Bar:
            return glm::vec4(1.0f);
        case Kind::Panel:
            return glm::vec4(glm::vec3(kPanelInside * shade), 1.0f);
        default:
            return glm::vec4(-1.0f);
    }
}

float TexturePainter::SliceBorder(const std::string& name) {
    const Kind kind = KindOf(Lower(name));
    if (kind == Kind::Ring || kind == Kind::FocusGlow) return kRingSlice;
    return kind == Kind::Button || kind == Kind::Panel || kind == Kind::Bar ? kSliceBorder : 0.0f;
}

Texture TexturePainter::PaintPicture(const std::string& name) {
    const std::string n = Lower(name);
    // A "dim" picture is the unchosen one of a set of choices.
    const float shade = Has(n, "dim") ? 0.4f : 1.0f;
    switch (KindOf(n)) {
        case Kind::Pedal:
            // A foot pedal seen from the seat: a plate a little wider at the top, with
            // rounded corners and grip ribs across it.
            return Draw(name, [=](float u, float v, int, int) {
                const float halfWidth = 0.36f + 0.08f * (1.0f - v);
                const glm::vec2 q =
                    glm::abs(glm::vec2(u - 0.5f, v - 0.5f)) - glm::vec2(halfWidth - 0.1f, 0.38f);
                const float plate = glm::length(glm::max(q, glm::vec2(0.0f))) +
                                    std::min(std::max(q.x, q.y), 0.0f) - 0.1f;
                const float rib = std::abs(std::fmod(v * 9.0f, 1.0f) - 0.5f);
                const bool groove =
                    rib < 0.14f && std::abs(u - 0.5f) < halfWidth - 0.08f && v > 0.16f && v < 0.84f;
                return glm::vec4(1.0f, 1.0f, 1.0f, Smooth(kEdge, plate) * (groove ? 0.45f : 1.0f));
            });
        case Kind::Coin:
            return PaintCoin(name);
        case Kind::Glow:
            // A hot core falling off smoothly: light, not a disc with an edge.
            return Draw(name, [=](float u, float v, int, int) {
                const float d = std::min(1.0f, glm::length(glm::vec2(u - 0.5f, v - 0.5f)) * 2.0f);
                const float fall = (1.0f - d) * (1.0f - d);
                return glm::vec4(1.0f, 1.0f, 1.0f, fall * (0.6f + 0.4f * (1.0f - d)));
            });
        case Kind::Puff:
            // Dust and smoke: a soft, slightly lumpy cloud with no edge, so many overlap
            // into one.
            return Draw(name, [=](float u, float v, int, int) {
                const glm::vec2 q(u - 0.5f, v - 0.5f);
                const float angle = std::atan2(q.y, q.x);
                const float lumps =
                    1.0f + 0.12f * std::sin(angle * 5.0f) + 0.06f * std::sin(angle * 9.0f);
                const float d = std::min(1.0f, glm::length(q) * 2.0f / lumps);
                const float fall = 1.0f - d * d;
                return glm::vec4(1.0f, 1.0f, 1.0f, fall * fall * 0.85f);
            });
        case Kind::Circle:
            return Draw(name, [=](float u, float v, int, int) {
                return White(glm::length(glm::vec2(u - 0.5f, v - 0.5f)) - 0.48f);
            });
        case Kind::Steer:
            return Draw(name, [=](float u, float v, int, int) {
                const glm::vec2 q(u - 0.5f, v - 0.5f);
                const float r = glm::length(q);
                const float rim = std::abs(r - 0.42f) - 0.05f;
                const float spoke = std::min(std::abs(q.y) - 0.035f, std::abs(q.x) - 0.035f);
                float d = std::min(rim, r - 0.1f);
                if (r < 0.42f && q.y < 0.05f) d = std::min(d, spoke);
                return White(d);
            });
        case Kind::Arrow: {
            const bool left = Has(n, "left");
            return Draw(name, [=](float u, float v, int, int) {
                const float x = left ? 1.0f - u : u;  // points right; mirrored for left
                const float head = (x - 0.35f) - (0.5f - std::abs(v - 0.5f)) * 1.2f;
                const bool inHead = x > 0.35f && head < 0.0f && x < 0.9f;
                const bool inShaft = x > 0.1f && x <= 0.4f && std::abs(v - 0.5f) < 0.12f;
                return glm::vec4(1.0f, 1.0f, 1.0f, inHead || inShaft ? 1.0f : 0.0f);
            });
        }
        case Kind::Pause:
            return Draw(name, [](float u, float v, int, int) {
                const glm::vec2 q(u, v);
                const glm::vec2 half(0.085f, 0.3f);
                return White(std::min(RoundBox(q - glm::vec2(0.35f, 0.5f), half, 0.04f),
                                      RoundBox(q - glm::vec2(0.65f, 0.5f), half, 0.04f)));
            });
        case Kind::Sound:
            return PaintSound(name);
        case Kind::Music:
            return PaintMusic(name);
        case Kind::Star:
            return PaintStar(name, Has(n, "empty"));
        case Kind::Lock:
            return PaintPadlock(name, false);
        case Kind::Open:
            return PaintPadlock(name, true);
        case Kind::Ring:
        case Kind::FocusGlow: {
            // The line follows a rounded rectangle whose corners fill the slice; the glow
            // lies outside it, a picture of its own so it can breathe while the line stays.
            const bool glow = KindOf(n) == Kind::FocusGlow;
            return Draw(name, [glow](float u, float v, int, int) {
                constexpr float inset = kRingLineInset, radius = kRingSlice - kRingLineInset;
                const float d = RoundBox({u - 0.5f, v - 0.5f}, glm::vec2(0.5f - inset), radius);
                if (!glow) return White(std::abs(d) - kRingLineHalfWidth);
                const float fall = d > 0.0f ? std::max(0.0f, 1.0f - d / inset) : 0.0f;
                return glm::vec4(1.0f, 1.0f, 1.0f, fall * fall);
            });
        }
        case Kind::Bar:
            return PaintBar(name);
        case Kind::WorldCard:
            return PaintWorldCard(name);
        case Kind::Button:
            return PaintButton(name, shade);
        case Kind::Panel:
            break;
    }
    return PaintPanel(name, shade);
}

}  // namespace sw
