#include "platform/render/texture_painter.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>

namespace sw {
namespace {

using Painter = Texture::Painter;

std::string Lower(const std::string& s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool Has(const std::string& lowerName, const char* word) {
    return lowerName.find(word) != std::string::npos;
}

// FNV-1a: a stable hash, so a name paints the same on every machine.
std::uint32_t HashOf(const std::string& s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

float Hash2(int x, int y, std::uint32_t seed) {
    std::uint32_t h = seed ^ (static_cast<std::uint32_t>(x) * 374761393u) ^
                      (static_cast<std::uint32_t>(y) * 668265263u);
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Value noise that wraps at `period` cells, so textures tile without seams.
float Noise(float u, float v, int period, std::uint32_t seed) {
    const float x = u * period, y = v * period;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    auto at = [&](int i, int j) {
        return Hash2(((i % period) + period) % period, ((j % period) + period) % period, seed);
    };
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = glm::mix(at(x0, y0), at(x0 + 1, y0), sx);
    const float b = glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), sx);
    return glm::mix(a, b, sy);
}

float Fbm(float u, float v, std::uint32_t seed) {
    return 0.5f * Noise(u, v, 4, seed) + 0.3f * Noise(u, v, 8, seed + 1) +
           0.2f * Noise(u, v, 16, seed + 2);
}

glm::vec4 Opaque(glm::vec3 c) {
    return glm::vec4(c, 1.0f);
}

// The pixels are painted when first used; painters capture by value for that reason.
Texture Fill(const std::string& name, int w, int h, Painter paint) {
    return Texture(name, w, h, std::move(paint));
}

const WorldPalette kPalettes[5] = {
    // Forest: dark asphalt, moss and pine, clear blue sky.
    {{0.24f, 0.24f, 0.26f},
     {0.95f, 0.93f, 0.85f},
     {0.22f, 0.45f, 0.18f},
     {0.16f, 0.33f, 0.12f},
     {0.95f, 0.55f, 0.10f},
     {0.85f, 0.15f, 0.12f},
     {0.20f, 0.45f, 0.85f},
     {0.70f, 0.85f, 0.95f}},
    // Desert: sandstone road, dunes, hot pale sky.
    {{0.62f, 0.45f, 0.30f},
     {0.98f, 0.90f, 0.60f},
     {0.88f, 0.72f, 0.45f},
     {0.78f, 0.58f, 0.34f},
     {0.20f, 0.60f, 0.70f},
     {0.75f, 0.25f, 0.10f},
     {0.35f, 0.55f, 0.85f},
     {0.98f, 0.88f, 0.70f}},
    // Snow: packed ice road, snowfields, grey-blue sky.
    {{0.55f, 0.62f, 0.72f},
     {0.20f, 0.35f, 0.75f},
     {0.92f, 0.95f, 0.98f},
     {0.80f, 0.86f, 0.93f},
     {0.85f, 0.15f, 0.30f},
     {0.15f, 0.25f, 0.60f},
     {0.45f, 0.58f, 0.75f},
     {0.88f, 0.92f, 0.97f}},
    // Sci-fi: dark panels, neon lines, violet night.
    {{0.10f, 0.11f, 0.16f},
     {0.10f, 0.95f, 0.95f},
     {0.16f, 0.12f, 0.26f},
     {0.28f, 0.18f, 0.42f},
     {0.95f, 0.20f, 0.80f},
     {0.98f, 0.85f, 0.10f},
     {0.05f, 0.03f, 0.15f},
     {0.40f, 0.20f, 0.55f}},
    // The fifth world, a volcano: black basalt road, lava-orange lines, ash fields under
    // a smoky red sky.
    {{0.16f, 0.14f, 0.14f},
     {1.00f, 0.45f, 0.08f},
     {0.22f, 0.19f, 0.18f},
     {0.55f, 0.16f, 0.05f},
     {1.00f, 0.55f, 0.10f},
     {0.90f, 0.25f, 0.05f},
     {0.18f, 0.06f, 0.05f},
     {0.62f, 0.30f, 0.18f}},
};

// What the world leaves on its road between the markings: drifted sand, frost cracks,
// a panel grid with glowing seams, lava showing through cracks; 0 leaves the road bare.
glm::vec3 RoadDetail(WorldTheme theme, const WorldPalette& p, glm::vec3 c, float u, float v,
                     std::uint32_t seed) {
    switch (theme) {
        case WorldTheme::Desert: {
            const float drift = Noise(u * 1.0f + v * 0.3f, v, 8, seed + 31);
            return glm::mix(c, p.ground, std::clamp((drift - 0.55f) * 2.5f, 0.0f, 0.8f));
        }
        case WorldTheme::Snow: {
            const float crack = std::abs(Noise(u, v, 16, seed + 41) - 0.5f);
            const glm::vec3 frost = glm::mix(c, glm::vec3(0.95f, 0.97f, 1.0f), 0.25f);
            return crack < 0.02f ? frost * 1.1f : frost;
        }
        case WorldTheme::SciFi: {
            const float gu = std::fmod(u * 4.0f, 1.0f), gv = std::fmod(v * 8.0f, 1.0f);
            return (gu < 0.03f || gv < 0.03f) ? glm::mix(c, p.accent, 0.7f) : c;
        }
        case WorldTheme::ComingSoon: {
            const float crack = std::abs(Noise(u, v, 8, seed + 51) - 0.5f);
            return crack < 0.025f ? p.hazard * 1.1f : c;
        }
        case WorldTheme::Forest:
            break;
    }
    return c;
}

Texture PaintPath(const std::string& name, const WorldPalette& p, std::uint32_t seed,
                  WorldTheme theme) {
    return Fill(name, 256, 256, [=](float u, float v, int, int) {
        const float grain = Fbm(u, v, seed) - 0.5f;
        glm::vec3 c = RoadDetail(theme, p, p.road * (1.0f + 0.35f * grain), u, v, seed);
        const float edge = std::min(u, 1.0f - u);
        if (edge < 0.06f && edge > 0.025f) c = p.roadLine;
        // Dashed centre line: half of each tile length.
        if (std::abs(u - 0.5f) < 0.012f && std::fmod(v * 4.0f, 1.0f) < 0.5f) c = p.roadLine;
        if (edge < 0.025f) c = p.road * 0.6f;
        return Opaque(c);
    });
}

Texture PaintEntrance(const std::string& name, const WorldPalette& p) {
    return Fill(name, 128, 128, [=](float u, float v, int, int) {
        // A start banner: a checkered band between accent stripes.
        if (v > 0.35f && v < 0.65f) {
            const bool white = (static_cast<int>(u * 16) + static_cast<int>((v - 0.35f) * 16)) % 2;
            return Opaque(white ? glm::vec3(0.95f) : glm::vec3(0.08f));
        }
        const float stripe = std::fmod(u * 4.0f + v * 2.0f, 1.0f) < 0.5f ? 1.0f : 0.8f;
        return Opaque(p.accent * stripe);
    });
}

Texture PaintCheckpoint(const std::string& name, const WorldPalette& p) {
    return Fill(name, 128, 128, [=](float u, float v, int, int) {
        // Chevrons pointing the way on.
        const float chevron = std::fmod(v * 3.0f + std::abs(u - 0.5f) * 2.0f, 1.0f);
        return Opaque(chevron < 0.5f ? p.accent : glm::mix(p.accent, glm::vec3(1.0f), 0.7f));
    });
}

Texture PaintObstacle(const std::string& name, const WorldPalette& p) {
    return Fill(name, 128, 128, [=](float u, float v, int, int) {
        const bool band = std::fmod((u + v) * 4.0f, 1.0f) < 0.5f;
        const float wear = 0.9f + 0.1f * Noise(u, v, 8, 7);
        return Opaque((band ? p.hazard : p.roadLine) * wear);
    });
}

Texture PaintSky(const std::string& name, const WorldPalette& p) {
    return Fill(name, 8, 256, [=](float, float v, int, int) {
        // Row 0 is the zenith, the last row the horizon; below-horizon rows are darker.
        const float t = std::pow(std::clamp(v, 0.0f, 1.0f), 1.6f);
        return Opaque(glm::mix(p.skyTop, p.skyHorizon, t));
    });
}

Texture PaintGround(const std::string& name, const WorldPalette& p, std::uint32_t seed) {
    return Fill(name, 128, 128, [=](float u, float v, int, int) {
        const float n = Fbm(u, v, seed);
        const float speck = Noise(u, v, 32, seed + 9) > 0.8f ? 1.0f : 0.0f;
        return Opaque(
            glm::mix(p.ground, p.groundAlt, std::clamp(n * 1.4f - 0.2f + speck, 0.0f, 1.0f)));
    });
}

Texture PaintBricks(const std::string& name, glm::vec3 base) {
    return Fill(name, 128, 128, [=](float u, float v, int, int) {
        const int row = static_cast<int>(v * 8);
        const float shifted = u * 4 + (row % 2) * 0.5f;
        const bool mortar = std::fmod(v * 8, 1.0f) < 0.1f || std::fmod(shifted, 1.0f) < 0.05f;
        const float tone = 0.85f + 0.15f * Hash2(static_cast<int>(shifted), row, 3);
        return Opaque(mortar ? glm::vec3(0.75f) : base * tone);
    });
}

Texture PaintPlanks(const std::string& name) {
    return Fill(name, 128, 128, [=](float u, float v, int, int) {
        const int plank = static_cast<int>(u * 5);
        const float grain = 0.5f + 0.5f * std::sin(v * 60.0f + Noise(u, v, 8, plank) * 6.0f);
        glm::vec3 c =
            glm::mix(glm::vec3(0.45f, 0.28f, 0.14f), glm::vec3(0.62f, 0.42f, 0.22f), grain);
        if (std::fmod(u * 5, 1.0f) < 0.05f) c *= 0.5f;
        return Opaque(c);
    });
}

Texture PaintPanels(const std::string& name, const WorldPalette& p) {
    return Fill(name, 128, 128, [=](float u, float v, int, int) {
        const float gu = std::fmod(u * 4, 1.0f), gv = std::fmod(v * 4, 1.0f);
        const bool seam = gu < 0.04f || gv < 0.04f;
        glm::vec3 base = glm::vec3(0.55f, 0.58f, 0.62f) * (0.9f + 0.1f * Noise(u, v, 4, 5));
        if (seam) base = p.roadLine * 0.8f;
        return Opaque(base);
    });
}

// A steel bridge deck, u across it and v along: hazard stripes down both edges, plates
// with seams and a row of bolts each side of every seam. Pale, so the material's colour
// gives each world its deck.
Texture PaintDeck(const std::string& name) {
    return Fill(name, 256, 256, [=](float u, float v, int, int) {
        const float edge = std::min(u, 1.0f - u);
        if (edge < 0.06f) {
            const bool band = std::fmod(u * 8.0f + v * 8.0f, 1.0f) < 0.5f;
            return Opaque(band ? glm::vec3(0.98f, 0.80f, 0.15f) : glm::vec3(0.12f));
        }
        const float pv = std::fmod(v * 4.0f, 1.0f), pu = std::abs(u - 0.5f);
        glm::vec3 base = glm::vec3(0.86f) * (0.92f + 0.08f * Noise(u, v, 16, 11));
        if (pv < 0.012f || pu < 0.004f) return Opaque(base * 0.45f);
        // Bolts in rows beside the seams across the deck.
        const float along = std::min(pv, 1.0f - pv);
        const float bolt =
            glm::length(glm::vec2(std::fmod(u * 16.0f, 1.0f) - 0.5f, (along - 0.05f) * 16.0f));
        if (bolt < 0.16f) return Opaque(base * 0.55f);
        if (bolt < 0.22f) return Opaque(base * 1.1f);
        // Tread plate: a faint diamond grain.
        const float grain = std::fmod((u + v) * 64.0f, 1.0f) < 0.15f ? 0.94f : 1.0f;
        return Opaque(base * grain);
    });
}

// The outer face of a road slab, u along it (4 m a tile) and v up it: a kerb of the world's
// hazard colour against white along the top, a shadowed groove under it, then cast concrete
// in panels with a dark drip line at the bottom.
Texture PaintFascia(const std::string& name, const WorldPalette& p) {
    return Fill(name, 128, 64, [=](float u, float v, int, int) {
        if (v > 0.76f) {
            const bool red = std::fmod(u * 4.0f, 1.0f) < 0.5f;
            const glm::vec3 kerb = red ? p.hazard : glm::vec3(0.93f);
            return Opaque(kerb * (v > 0.96f ? 0.8f : 1.0f));
        }
        if (v > 0.7f) return Opaque(p.road * 0.35f);
        const glm::vec3 concrete = glm::mix(glm::vec3(0.62f, 0.61f, 0.58f), p.road, 0.25f);
        glm::vec3 c = concrete * (0.88f + 0.18f * Fbm(u, v * 0.5f, 23));
        if (std::fmod(u * 2.0f, 1.0f) < 0.015f) c *= 0.6f;  // panel joints, 2 m apart
        if (v < 0.1f) c *= 0.55f + 3.0f * v;
        return Opaque(c);
    });
}

// Board-marked concrete for the piers: vertical shutter boards and faint lifts.
Texture PaintPier(const std::string& name) {
    return Fill(name, 128, 128, [=](float u, float v, int, int) {
        const float board = std::fmod(u * 6.0f, 1.0f);
        glm::vec3 c = glm::vec3(0.66f, 0.65f, 0.62f) *
                      (0.9f + 0.12f * Noise(u * 6.0f, v, 8, 13) + 0.06f * (Fbm(u, v, 29) - 0.5f));
        if (board < 0.04f) c *= 0.78f;
        if (std::fmod(v * 2.0f, 1.0f) < 0.02f) c *= 0.7f;
        return Opaque(c);
    });
}

Texture PaintTyre(const std::string& name) {
    return Fill(name, 64, 64, [=](float u, float v, int, int) {
        const float tread =
            std::fmod(v * 12.0f + std::abs(u - 0.5f) * 2.0f, 1.0f) < 0.5f ? 0.09f : 0.16f;
        return Opaque(glm::vec3(tread));
    });
}

Texture PaintCoin(const std::string& name) {
    return Fill(name, 64, 64, [=](float u, float v, int, int) {
        const float r = glm::length(glm::vec2(u - 0.5f, v - 0.5f)) * 2.0f;
        const glm::vec3 gold(1.0f, 0.78f, 0.15f);
        return Opaque(r > 0.8f && r < 0.9f ? gold * 0.7f : gold * (1.0f - 0.2f * r));
    });
}

Texture PaintTile(const std::string& name, std::uint32_t seed) {
    // Unknown names: a soft tile in a colour of their own, so two of them never look alike.
    const glm::vec3 tint(0.35f + 0.5f * Hash2(1, 0, seed), 0.35f + 0.5f * Hash2(2, 0, seed),
                         0.35f + 0.5f * Hash2(3, 0, seed));
    return Fill(name, 64, 64, [=](float u, float v, int, int) {
        const bool line = std::fmod(u * 2, 1.0f) < 0.03f || std::fmod(v * 2, 1.0f) < 0.03f;
        const float n = 0.9f + 0.1f * Noise(u, v, 8, seed);
        return Opaque(line ? tint * 0.7f : tint * n);
    });
}

}  // namespace

WorldTheme TexturePainter::ThemeOf(const std::string& name) {
    const std::string n = Lower(name);
    for (const char* prefix : {"theme0", "world0"}) {
        const auto at = n.find(prefix);
        if (at != std::string::npos && at + 6 < n.size()) {
            const char d = n[at + 6];
            if (d >= '1' && d <= '5') return static_cast<WorldTheme>(d - '0');
        }
    }
    if (Has(n, "forest")) return WorldTheme::Forest;
    if (Has(n, "desert")) return WorldTheme::Desert;
    if (Has(n, "snow")) return WorldTheme::Snow;
    if (Has(n, "scifi") || Has(n, "sci-fi") || Has(n, "sci_fi")) return WorldTheme::SciFi;
    if (Has(n, "comingsoon") || Has(n, "coming_soon") || Has(n, "coming soon"))
        return WorldTheme::ComingSoon;
    // A trailing "_0N" or "_v0N" numbers the world's variant of a shared texture.
    const auto underscore = n.rfind('_');
    if (underscore != std::string::npos) {
        std::string tail = n.substr(underscore + 1);
        if (!tail.empty() && tail[0] == 'v') tail = tail.substr(1);
        if (tail.size() == 2 && tail[0] == '0' && tail[1] >= '1' && tail[1] <= '5') {
            return static_cast<WorldTheme>(tail[1] - '0');
        }
    }
    return WorldTheme::Forest;
}

const WorldPalette& TexturePainter::Palette(WorldTheme theme) {
    const int index = std::clamp(static_cast<int>(theme), 1, 5) - 1;
    return kPalettes[index];
}

Texture TexturePainter::Paint(const std::string& name) {
    const std::string n = Lower(name);
    const WorldPalette& p = Palette(ThemeOf(name));
    const std::uint32_t seed = HashOf(name);
    if (Has(n, "cloud")) {
        // White with soft-edged, tiling cover: the sky lays it over its gradient.
        return Fill(name, 256, 256, [seed](float u, float v, int, int) {
            const float f = 0.55f * Fbm(u, v, seed) + 0.45f * Noise(u, v, 32, seed + 7);
            const float cover = glm::smoothstep(0.5f, 0.78f, f);
            return glm::vec4(1.0f, 1.0f, 1.0f, cover);
        });
    }
    if (Has(n, "sky")) return PaintSky(name, p);
    if (Has(n, "fascia")) return PaintFascia(name, p);
    if (Has(n, "pier")) return PaintPier(name);
    if (Has(n, "path") || Has(n, "road") || Has(n, "track"))
        return PaintPath(name, p, seed, ThemeOf(name));
    if (Has(n, "entrance") || Has(n, "finish") || Has(n, "start")) return PaintEntrance(name, p);
    if (Has(n, "chackpoint") || Has(n, "checkpoint") || Has(n, "save"))
        return PaintCheckpoint(name, p);
    if (Has(n, "obstucle") || Has(n, "obstacle") || Has(n, "hazard")) return PaintObstacle(name, p);
    if (Has(n, "ground") || Has(n, "terrain") || Has(n, "grass") || Has(n, "sand"))
        return PaintGround(name, p, seed);
    if (Has(n, "deck") || Has(n, "bridge")) return PaintDeck(name);
    if (Has(n, "wall") || Has(n, "brick")) return PaintBricks(name, p.hazard * 0.8f + 0.1f);
    if (Has(n, "wood") || Has(n, "crate") || Has(n, "plank")) return PaintPlanks(name);
    if (Has(n, "metal") || Has(n, "panel")) return PaintPanels(name, p);
    if (Has(n, "tyre") || Has(n, "tire") || Has(n, "wheel")) return PaintTyre(name);
    if (Has(n, "coin")) return PaintCoin(name);
    return PaintTile(name, seed);
}

}  // namespace sw
