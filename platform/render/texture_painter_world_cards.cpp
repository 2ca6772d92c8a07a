// The world map's cards: a small painted view down a road of each world, in the world's own
// palette, so a player recognises the world before reading its name. Painted like the other
// UI pictures: from distances, with smooth edges, inside the rounded plate of a panel.
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/texture_painter.hpp"

namespace sw {
namespace {

constexpr int kSize = 256;
constexpr float kEdge = 1.5f / kSize;
constexpr float kHorizon = 0.56f;  // where the land meets the sky, from the top

float Coverage(float d) {
    return std::clamp(0.5f - d / kEdge, 0.0f, 1.0f);
}

float Hash(float x, float y) {
    const float h = std::sin(x * 127.1f + y * 311.7f) * 43758.5453f;
    return h - std::floor(h);
}

float RoundBox(glm::vec2 p, glm::vec2 half, float radius) {
    const glm::vec2 q = glm::abs(p) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Signed distance to an upright isosceles triangle with its apex at `top`, `height` tall and
// `halfBase` wide at its foot (y runs down).
float Triangle(glm::vec2 p, glm::vec2 top, float height, float halfBase) {
    const glm::vec2 q(std::abs(p.x - top.x), p.y - top.y);
    const glm::vec2 side = glm::normalize(glm::vec2(height, halfBase));
    const float slant = q.x * side.x - q.y * side.y;
    return std::max({slant, q.y - height, -q.y});
}

glm::vec3 Over(glm::vec3 below, glm::vec3 colour, float cover) {
    return glm::mix(below, colour, cover);
}

// The land's far silhouette: its height above the horizon at `u`, per world.
float FarRidge(WorldTheme theme, float u) {
    switch (theme) {
        case WorldTheme::Desert: {
            // Flat-topped mesas over low dunes.
            const float mesa =
                glm::smoothstep(0.10f, 0.13f, u) - glm::smoothstep(0.30f, 0.33f, u) +
                0.7f * (glm::smoothstep(0.70f, 0.72f, u) - glm::smoothstep(0.84f, 0.87f, u));
            return 0.02f + 0.015f * std::sin(u * 9.0f) + 0.11f * mesa;
        }
        case WorldTheme::SciFi: {
            // A skyline of towers of different heights.
            const float column = std::floor(u * 22.0f);
            const float tall = Hash(column, 3.0f);
            return 0.03f + (tall > 0.35f ? 0.16f * tall * tall : 0.0f);
        }
        case WorldTheme::ComingSoon: {
            // One great cone off to the left with its crater, low hills beside it.
            const float cone = std::max(0.0f, 0.30f - 1.1f * std::abs(u - 0.30f));
            const float crater = std::abs(u - 0.30f) < 0.05f ? 0.015f : 0.0f;
            return std::max(0.02f + 0.02f * std::sin(u * 11.0f), cone - crater);
        }
        default:
            // Rolling or jagged mountains.
            return 0.06f + 0.05f * std::sin(u * 7.0f + 1.3f) + 0.03f * std::sin(u * 17.0f + 0.4f) +
                   0.015f * std::sin(u * 41.0f);
    }
}

struct Decoration {
    float u;      // where its foot stands across the picture
    float depth;  // 0 at the horizon, 1 at the bottom edge
};

// Things beside the road, far to near, the same on every card of a world.
constexpr std::array<Decoration, 10> kDecorations{{{0.08f, 0.15f},
                                                   {0.88f, 0.18f},
                                                   {0.28f, 0.25f},
                                                   {0.73f, 0.30f},
                                                   {0.04f, 0.40f},
                                                   {0.95f, 0.45f},
                                                   {0.18f, 0.55f},
                                                   {0.84f, 0.62f},
                                                   {0.06f, 0.80f},
                                                   {0.96f, 0.86f}}};

// The road's centre and half width at a depth, bending away to the right as it goes.
glm::vec2 RoadAt(float depth) {
    const float far = 1.0f - depth;
    return {0.5f + 0.14f * far * far, 0.015f + 0.34f * depth};
}

// One decoration of the world, drawn over `c` at pixel p; `foot` is where it stands and
// `size` how tall it is.
glm::vec3 PaintDecoration(WorldTheme theme, const WorldPalette& pal, glm::vec2 p, glm::vec2 foot,
                          float size, glm::vec3 c) {
    switch (theme) {
        case WorldTheme::Desert: {
            // A saguaro: a trunk and two arms that turn up.
            const float w = size * 0.12f;
            float d = RoundBox(p - foot + glm::vec2(0.0f, size * 0.5f), {w, size * 0.5f}, w);
            d = std::min(d, RoundBox(p - foot + glm::vec2(size * 0.22f, size * 0.55f),
                                     {w * 0.8f, size * 0.18f}, w * 0.8f));
            d = std::min(d, RoundBox(p - foot + glm::vec2(size * 0.12f, size * 0.40f),
                                     {size * 0.12f, w * 0.7f}, w * 0.7f));
            d = std::min(d, RoundBox(p - foot + glm::vec2(-size * 0.22f, size * 0.70f),
                                     {w * 0.8f, size * 0.15f}, w * 0.8f));
            d = std::min(d, RoundBox(p - foot + glm::vec2(-size * 0.12f, size * 0.57f),
                                     {size * 0.12f, w * 0.7f}, w * 0.7f));
            const glm::vec3 green(0.22f, 0.48f, 0.24f);
            const float lit = p.x < foot.x ? 1.0f : 0.8f;
            return Over(c, green * lit, Coverage(d));
        }
        case WorldTheme::SciFi: {
            // A pylon with a glowing head.
            const float mast = RoundBox(p - foot + glm::vec2(0.0f, size * 0.45f),
                                        {size * 0.04f, size * 0.45f}, size * 0.01f);
            c = Over(c, glm::vec3(0.20f, 0.18f, 0.30f), Coverage(mast));
            const float r = glm::length(p - foot + glm::vec2(0.0f, size * 0.95f));
            const float glow = std::max(0.0f, 1.0f - r / (size * 0.22f));
            c = Over(c, pal.roadLine, Coverage(r - size * 0.06f));
            return c + pal.accent * glow * glow * 0.6f;
        }
        case WorldTheme::ComingSoon: {
            // A basalt rock with a lava seam.
            // A lumpy dome sitting on the ash.
            const glm::vec2 q = (p - foot) / (glm::vec2(0.34f, 0.26f) * size);
            const float lumps = 1.0f + 0.12f * std::sin(std::atan2(q.y, q.x) * 5.0f);
            const float rock = std::max((glm::length(q) - lumps) * 0.26f * size, p.y - foot.y);
            c = Over(c, glm::vec3(0.10f, 0.09f, 0.09f), Coverage(rock));
            const float seam = std::abs(p.y - foot.y + size * 0.1f + 0.3f * (p.x - foot.x));
            if (rock < 0.0f) c = Over(c, pal.roadLine, Coverage(seam - size * 0.025f));
            return c;
        }
        default: {
            // A pine: a trunk and three stacked tiers; snow lies on the tiers' tops in the
            // snow world.
            const bool snow = theme == WorldTheme::Snow;
            const float trunk = RoundBox(p - foot + glm::vec2(0.0f, size * 0.08f),
                                         {size * 0.05f, size * 0.08f}, 0.0f);
            c = Over(c, glm::vec3(0.30f, 0.20f, 0.12f), Coverage(trunk));
            const glm::vec3 needles =
                snow ? glm::vec3(0.16f, 0.32f, 0.26f) : glm::vec3(0.10f, 0.32f, 0.14f);
            for (int tier = 0; tier < 3; ++tier) {
                const float top = foot.y - size * (1.0f - 0.22f * tier);
                const float tall = size * (0.38f + 0.06f * tier);
                const float d = Triangle(p, {foot.x, top}, tall, size * (0.22f + 0.06f * tier));
                const float shade = p.x < foot.x ? 1.0f : 0.78f;
                c = Over(c, needles * shade, Coverage(d));
                if (snow && d < 0.0f && p.y < top + tall * 0.35f)
                    c = Over(c, glm::vec3(0.95f, 0.97f, 1.0f), 0.9f);
            }
            return c;
        }
    }
}

glm::vec3 PaintSky(WorldTheme theme, const WorldPalette& pal, float u, float v) {
    const float rise = std::clamp(v / kHorizon, 0.0f, 1.0f);
    glm::vec3 c = glm::mix(pal.skyTop, pal.skyHorizon, rise * rise);
    if (theme == WorldTheme::SciFi || theme == WorldTheme::ComingSoon) {
        // Night stars, or embers in the smoke.
        const glm::vec2 cell(std::floor(u * 48.0f), std::floor(v * 48.0f));
        const float h = Hash(cell.x, cell.y);
        if (h > 0.965f) {
            const glm::vec2 centre = (cell + glm::vec2(0.5f)) / 48.0f;
            const float r = glm::length(glm::vec2(u, v) - centre) * 48.0f;
            const glm::vec3 spark = theme == WorldTheme::SciFi ? glm::vec3(0.9f, 0.9f, 1.0f)
                                                               : glm::vec3(1.0f, 0.5f, 0.1f);
            c = Over(c, spark, std::max(0.0f, 1.0f - r * 2.5f) * (1.0f - rise));
        }
    }
    // The sun (a ringed planet over the sci-fi city, a red glow behind the volcano's smoke).
    const glm::vec2 sun(0.74f, 0.20f);
    const float r = glm::length(glm::vec2(u, v) - sun);
    glm::vec3 disc(1.0f, 0.96f, 0.80f);
    float radius = 0.07f;
    if (theme == WorldTheme::SciFi) {
        disc = glm::vec3(0.85f, 0.55f, 0.95f);
        radius = 0.09f;
    } else if (theme == WorldTheme::ComingSoon) {
        disc = glm::vec3(0.95f, 0.35f, 0.10f);
        radius = 0.10f;
    }
    c += disc * std::max(0.0f, 1.0f - r / (radius * 3.0f)) * 0.35f;
    c = Over(c, disc, Coverage(r - radius));
    if (theme == WorldTheme::SciFi) {
        const glm::vec2 q = glm::vec2(u, v) - sun;
        const float ring = std::abs(glm::length(q * glm::vec2(1.0f, 3.2f)) - radius * 1.7f);
        if (q.y > 0.0f || r > radius)
            c = Over(c, glm::vec3(0.95f, 0.85f, 1.0f), Coverage(ring - 0.006f) * 0.8f);
    }
    // Two soft clouds by day.
    if (theme == WorldTheme::Forest || theme == WorldTheme::Desert || theme == WorldTheme::Snow) {
        // Each a few overlapping puffs on a flat base, lit from above.
        for (const glm::vec2 at : {glm::vec2(0.24f, 0.17f), glm::vec2(0.50f, 0.30f)}) {
            const glm::vec2 q = glm::vec2(u, v) - at;
            float puff = glm::length(q - glm::vec2(-0.06f, 0.005f)) - 0.035f;
            puff = std::min(puff, glm::length(q - glm::vec2(0.0f, -0.012f)) - 0.05f);
            puff = std::min(puff, glm::length(q - glm::vec2(0.055f, 0.008f)) - 0.032f);
            puff = std::max(puff, q.y - 0.025f);
            const glm::vec3 white =
                glm::mix(glm::vec3(1.0f), pal.skyHorizon, 0.25f + 6.0f * std::max(q.y, 0.0f));
            c = Over(c, white, Coverage(puff) * 0.9f);
        }
    }
    return c;
}

glm::vec3 PaintLand(WorldTheme theme, const WorldPalette& pal, float u, float v) {
    const float depth = (v - kHorizon) / (1.0f - kHorizon);
    // The ground darkens and grows a speckle towards the viewer.
    const float grain = Hash(std::floor(u * 90.0f), std::floor(v * 90.0f));
    glm::vec3 c = glm::mix(pal.skyHorizon, pal.ground, std::min(1.0f, 0.55f + depth));
    c = glm::mix(c, pal.groundAlt, grain * 0.35f * depth);
    if (theme == WorldTheme::ComingSoon) {
        // Cracks in the ash that glow.
        const float crack = std::abs(std::sin(u * 23.0f + std::sin(v * 40.0f) * 1.5f) * 0.5f);
        c = Over(c, pal.roadLine, Coverage(crack - 0.015f * depth) * depth * 0.9f);
    }
    // The road, with its edge lines and dashes that close up with distance.
    const glm::vec2 road = RoadAt(depth);
    const float across = std::abs(u - road.x);
    if (across < road.y * 1.06f) {
        c = Over(c, pal.road * (0.8f + 0.3f * depth), Coverage(across - road.y));
        const float edge = std::abs(across - road.y * 0.9f) - road.y * 0.035f;
        c = Over(c, pal.roadLine, Coverage(edge) * 0.95f);
        const float along = 1.0f / (depth + 0.12f);
        if (std::fmod(along * 1.6f, 1.0f) < 0.5f)
            c = Over(c, pal.roadLine, Coverage(across - road.y * 0.035f) * 0.9f);
    }
    return c;
}

}  // namespace

Texture TexturePainter::PaintWorldCard(const std::string& name) {
    const WorldTheme theme = ThemeOf(name);
    const WorldPalette& pal = Palette(theme);
    return Texture(name, kSize, kSize, [theme, &pal](float u, float v, int, int) {
        glm::vec3 c = PaintSky(theme, pal, u, v);
        // The far land in the haze, then snow on the mountains' tops in the snow world.
        const float ridge = kHorizon - FarRidge(theme, u);
        const glm::vec3 haze = glm::mix(pal.skyHorizon, pal.groundAlt * 0.7f, 0.45f);
        glm::vec3 far = haze;
        if (theme == WorldTheme::SciFi) {
            far = glm::vec3(0.17f, 0.12f, 0.30f);
            const bool window = std::fmod(u * 140.0f, 1.0f) < 0.4f &&
                                std::fmod(v * 120.0f, 1.0f) < 0.5f &&
                                Hash(std::floor(u * 140.0f), std::floor(v * 120.0f)) > 0.55f;
            if (window) far = glm::vec3(0.95f, 0.85f, 0.45f);
        } else if (theme == WorldTheme::Snow && v < ridge + 0.035f) {
            far = glm::vec3(0.96f, 0.98f, 1.0f);
        } else if (theme == WorldTheme::ComingSoon) {
            // Lava brims at the crater and runs down the cone in a glowing stream.
            const float below = v - ridge;
            const float stream = std::abs(u - 0.30f - 0.25f * below * std::sin(below * 30.0f));
            const float hot =
                std::max(below < 0.02f && std::abs(u - 0.30f) < 0.07f ? 1.0f - below / 0.02f : 0.0f,
                         Coverage(stream - 0.006f - 0.03f * below) * (1.0f - below / 0.3f));
            far =
                glm::mix(glm::vec3(0.20f, 0.10f, 0.08f), pal.roadLine, std::clamp(hot, 0.0f, 1.0f));
        }
        c = Over(c, far, Coverage(ridge - v));
        if (v > kHorizon) c = PaintLand(theme, pal, u, v);
        for (const Decoration& d : kDecorations) {
            const glm::vec2 foot(d.u, kHorizon + d.depth * (1.0f - kHorizon));
            const float size = 0.05f + 0.26f * d.depth;
            if (std::abs(u - foot.x) > size || v > foot.y + 0.01f || v < foot.y - size * 1.1f)
                continue;
            c = PaintDecoration(theme, pal, {u, v}, foot, size, c);
        }
        // A darker foot for the world's name written over it.
        c *= 1.0f - 0.45f * glm::smoothstep(0.72f, 1.0f, v);
        // The rounded plate of the map's other cards, with a light rim.
        const float plate = RoundBox({u - 0.5f, v - 0.5f}, glm::vec2(0.5f - 1.0f / kSize), 0.08f);
        if (plate > -0.012f) c = glm::mix(c, glm::vec3(1.0f), 0.55f);
        return glm::vec4(glm::clamp(c, 0.0f, 1.0f), Coverage(plate));
    });
}

}  // namespace sw
