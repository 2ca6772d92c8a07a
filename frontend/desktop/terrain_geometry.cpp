#include "frontend/desktop/terrain_geometry.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/render/terrain.hpp"
#include "platform/render/texture_painter.hpp"

namespace sw {
namespace {

// Grid lines along each side of the plane: a few metres a cell on a level's ground, and
// few enough triangles that a software rasteriser does not notice them.
constexpr int kGrid = 64;
// The hills sink this far under the plane at their feet, so the two surfaces cross along a
// clean line instead of fighting where both lie flat.
constexpr float kSink = 0.3f;
// Mesas: the tiers a hill's height is cut into, and the share of each tier's rise taken by
// its cliff (the rest is the flat top).
constexpr float kTiers = 3.0f;
constexpr float kCliffShare = 0.22f;
// Mesas stand twice as tall as rolling hills of the same numbers: the land between them
// lies flat, so without the height they would barely show over the plain.
constexpr float kMesaHeight = 2.0f;
// Sandstone layers on the cliffs: metres per band, and the tint of the darker layers and of
// the rock between them, over the sand the tops and the plain keep.
constexpr float kLayerMetres = 3.5f;
constexpr glm::vec3 kRock{0.93f, 0.66f, 0.50f};
constexpr glm::vec3 kDarkLayer{0.78f, 0.50f, 0.38f};
// Lakes: the noise is this many hill spacings across, and the share of it above the lakes'
// threshold holds water; their beds sink this far under the plane; they begin this share of
// the way up the hills' rise and reach their full size over this many metres.
constexpr float kLakeScale = 1.2f;
constexpr float kLakeFrom = 0.56f, kLakeFull = 0.64f;
constexpr float kLakeBed = 3.0f;
constexpr float kLakeFromRise = 0.25f;
constexpr float kLakeShoreMetres = 40.0f;

float Hash(int x, int z, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^
                      static_cast<std::uint32_t>(z) * 19349663u ^
                      static_cast<std::uint32_t>(seed) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

float Smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

float ValueNoise(glm::vec2 p, int seed) {
    const glm::vec2 cell = glm::floor(p);
    const glm::vec2 f = p - cell;
    const int x = static_cast<int>(cell.x), z = static_cast<int>(cell.y);
    const float a = Hash(x, z, seed), b = Hash(x + 1, z, seed);
    const float c = Hash(x, z + 1, seed), d = Hash(x + 1, z + 1, seed);
    const float u = Smooth(f.x), v = Smooth(f.y);
    return glm::mix(glm::mix(a, b, u), glm::mix(c, d, u), v);
}

// A 0..1 height cut into flat tiers joined by steep rises.
float Tiered(float h) {
    const float t = h * kTiers;
    const float tier = std::floor(t);
    return (tier + glm::smoothstep(1.0f - kCliffShare, 1.0f, t - tier)) / kTiers;
}

}  // namespace

TerrainForm TerrainFormFor(const std::string& groundName) {
    return TexturePainter::ThemeOf(groundName) == WorldTheme::Desert ? TerrainForm::Mesas
                                                                     : TerrainForm::Rolling;
}

bool HasLakes(const std::string& groundName) {
    const WorldTheme theme = TexturePainter::ThemeOf(groundName);
    return theme == WorldTheme::Forest || theme == WorldTheme::Snow;
}

float LakeShare(const Terrain& terrain, glm::vec2 p, float distance) {
    // Lakes lie among the first hills, where the chase camera sees them over the flat
    // ground; the hills further out hide anything behind their crests.
    const float from = terrain.clearance + terrain.rise * kLakeFromRise;
    const float away = glm::smoothstep(from, from + kLakeShoreMetres, distance);
    if (away <= 0.0f) return 0.0f;
    const float n =
        ValueNoise(p / (std::max(terrain.spacing, 1.0f) * kLakeScale), terrain.seed + 7);
    return away * glm::smoothstep(kLakeFrom, kLakeFull, n);
}

float DistanceToFootprints(const std::vector<TerrainFootprint>& footprints, glm::vec2 p) {
    float best = 1.0e9f;
    for (const TerrainFootprint& f : footprints) {
        const glm::vec2 d = p - f.center;
        const glm::vec2 local(std::abs(glm::dot(d, f.axisX)), std::abs(glm::dot(d, f.axisZ)));
        best = std::min(best, glm::length(glm::max(local - f.half, glm::vec2(0.0f))));
    }
    return best;
}

float TerrainHeight(const Terrain& terrain, glm::vec2 p, float distance, TerrainForm form,
                    bool lakes) {
    if (lakes) {
        // A lake bed sinks under the plane, so the water over it meets the hills round it
        // along a shore.
        const float share = LakeShare(terrain, p, distance);
        if (share > 0.0f) {
            return glm::mix(TerrainHeight(terrain, p, distance, form, false), -kLakeBed, share);
        }
    }
    const float ramp =
        glm::smoothstep(terrain.clearance, terrain.clearance + terrain.rise, distance);
    if (ramp <= 0.0f) return 0.0f;
    // Three octaves: broad hills, their shoulders, a little roughness.
    const glm::vec2 q = p / std::max(terrain.spacing, 1.0f);
    const float n = 0.6f * ValueNoise(q, terrain.seed) +
                    0.3f * ValueNoise(q * 2.1f, terrain.seed + 1) +
                    0.1f * ValueNoise(q * 4.3f, terrain.seed + 2);
    if (form == TerrainForm::Mesas) {
        // The tiers stand on the plain: only the upper part of the noise rises, so the
        // mesas stand apart with flat ground between them.
        const float rise = std::clamp((n - 0.35f) / 0.5f, 0.0f, 1.0f);
        return terrain.height * kMesaHeight * Tiered(ramp * rise);
    }
    return terrain.height * ramp * (0.3f + 0.7f * n);
}

MeshGeometry BuildTerrain(const Terrain& terrain, const std::vector<TerrainFootprint>& footprints,
                          const TerrainPlane& plane, TerrainForm form, bool lakes) {
    MeshGeometry g;
    if (plane.size <= 0.0f || terrain.height <= 0.0f) return g;
    const int n = kGrid + 1;
    std::vector<float> heights(static_cast<std::size_t>(n * n));
    auto world = [&](int i, int j) {
        const float x = static_cast<float>(i) / kGrid - 0.5f,
                    z = static_cast<float>(j) / kGrid - 0.5f;
        return glm::vec2(plane.center.x + x * plane.size, plane.center.z + z * plane.size);
    };
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const glm::vec2 p = world(i, j);
            heights[static_cast<std::size_t>(j * n + i)] =
                TerrainHeight(terrain, p, DistanceToFootprints(footprints, p), form, lakes) - kSink;
        }
    }
    auto h = [&](int i, int j) {
        return heights[static_cast<std::size_t>(std::clamp(j, 0, kGrid) * n +
                                                std::clamp(i, 0, kGrid))];
    };
    g.vertices.reserve(heights.size());
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const float x = static_cast<float>(i) / kGrid - 0.5f,
                        z = static_cast<float>(j) / kGrid - 0.5f;
            const float y = h(i, j);
            // In the unit square's terms: the object's scale stretches x and z back out.
            const glm::vec3 normal = glm::normalize(glm::vec3(
                (h(i - 1, j) - h(i + 1, j)) * kGrid, 2.0f, (h(i, j - 1) - h(i, j + 1)) * kGrid));
            const float top = std::clamp((y + kSink) / terrain.height, 0.0f, 1.0f);
            MeshVertex v{};
            v.position = {x, y, z};
            v.normal = normal;
            // The plane's own coordinates, pinned along z to the world as the renderer
            // pins every face, so the texture runs on from the flat ground into the hills.
            v.uv = {0.5f - x, z + plane.center.z / plane.size};
            v.uvAxes = {-1.0f, -1.0f};
            v.color = glm::mix(glm::vec3(1.0f), terrain.peakTint, top * top);
            if (form == TerrainForm::Mesas) {
                // Bare rock where the ground is too steep to hold sand (judged in metres,
                // not the unit square), banded by height.
                const float cell = plane.size / kGrid;
                const float upright =
                    glm::normalize(glm::vec3(h(i - 1, j) - h(i + 1, j), 2.0f * cell,
                                             h(i, j - 1) - h(i, j + 1)))
                        .y;
                const float steep = glm::smoothstep(0.85f, 0.55f, upright);
                const float layer = std::fmod(std::max(y + kSink, 0.0f), kLayerMetres * 2.0f);
                const glm::vec3 rock = layer < kLayerMetres ? kRock : kDarkLayer;
                v.color = glm::mix(v.color, rock, steep);
            }
            g.vertices.push_back(v);
        }
    }
    // Square by square (see TerrainTiles): the hills behind the camera or past the draw
    // distance are then left out whole.
    constexpr int kCells = kGrid / kTerrainTiles;
    static_assert(kCells * kTerrainTiles == kGrid);
    for (int tj = 0; tj < kTerrainTiles; ++tj) {
        for (int ti = 0; ti < kTerrainTiles; ++ti) {
            for (int j = tj * kCells; j < (tj + 1) * kCells; ++j) {
                for (int i = ti * kCells; i < (ti + 1) * kCells; ++i) {
                    if (std::max({h(i, j), h(i + 1, j), h(i, j + 1), h(i + 1, j + 1)}) <= 0.0f)
                        continue;
                    const auto a = static_cast<std::uint32_t>(j * n + i), b = a + 1;
                    const auto c = static_cast<std::uint32_t>((j + 1) * n + i), d = c + 1;
                    // Counter-clockwise about +y in the game's left-handed frame, as the plane.
                    g.indices.insert(g.indices.end(), {a, c, d, a, d, b});
                }
            }
        }
    }
    return g;
}

std::vector<TerrainTile> TerrainTiles(const MeshGeometry& hills) {
    std::vector<TerrainTile> tiles;
    int current = -1;
    glm::vec3 lo(0.0f), hi(0.0f);
    auto close = [&] {
        if (current < 0) return;
        tiles.back().center = (lo + hi) * 0.5f;
        tiles.back().half = (hi - lo) * 0.5f;
    };
    for (std::size_t t = 0; t + 2 < hills.indices.size(); t += 3) {
        const glm::vec3& a = hills.vertices[hills.indices[t]].position;
        const glm::vec3& b = hills.vertices[hills.indices[t + 1]].position;
        const glm::vec3& c = hills.vertices[hills.indices[t + 2]].position;
        const glm::vec3 middle = (a + b + c) / 3.0f;
        auto square = [](float u) {
            return std::clamp(static_cast<int>((u + 0.5f) * kTerrainTiles), 0, kTerrainTiles - 1);
        };
        const int tile = square(middle.z) * kTerrainTiles + square(middle.x);
        if (tile != current) {
            close();
            current = tile;
            tiles.push_back({static_cast<std::uint32_t>(t), 0, {}, {}});
            lo = hi = a;
        }
        tiles.back().indexCount += 3;
        lo = glm::min(lo, glm::min(a, glm::min(b, c)));
        hi = glm::max(hi, glm::max(a, glm::max(b, c)));
    }
    close();
    return tiles;
}

MeshGeometry BuildLakes(const Terrain& terrain, const std::vector<TerrainFootprint>& footprints,
                        const TerrainPlane& plane) {
    MeshGeometry g;
    if (plane.size <= 0.0f || terrain.height <= 0.0f) return g;
    const int n = kGrid + 1;
    // Per grid corner: in a lake and under its water.
    std::vector<char> wet(static_cast<std::size_t>(n * n), 0);
    bool any = false;
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const float x = static_cast<float>(i) / kGrid - 0.5f,
                        z = static_cast<float>(j) / kGrid - 0.5f;
            const glm::vec2 p(plane.center.x + x * plane.size, plane.center.z + z * plane.size);
            const float distance = DistanceToFootprints(footprints, p);
            if (LakeShare(terrain, p, distance) <= 0.0f) continue;
            const float land =
                TerrainHeight(terrain, p, distance, TerrainForm::Rolling, true) - kSink;
            if (land < kLakeLevel) wet[static_cast<std::size_t>(j * n + i)] = any = 1;
        }
    }
    if (!any) return g;
    auto at = [&](int i, int j) { return wet[static_cast<std::size_t>(j * n + i)] != 0; };
    std::vector<std::uint32_t> index(static_cast<std::size_t>(n * n), UINT32_MAX);
    auto corner = [&](int i, int j) {
        std::uint32_t& slot = index[static_cast<std::size_t>(j * n + i)];
        if (slot == UINT32_MAX) {
            slot = static_cast<std::uint32_t>(g.vertices.size());
            const float x = static_cast<float>(i) / kGrid - 0.5f,
                        z = static_cast<float>(j) / kGrid - 0.5f;
            MeshVertex v{};
            v.position = {x, kLakeLevel, z};
            v.normal = {0.0f, 1.0f, 0.0f};
            v.uvAxes = {-1.0f, -1.0f};
            v.color = glm::vec3(1.0f);
            g.vertices.push_back(v);
        }
        return slot;
    };
    for (int j = 0; j < kGrid; ++j) {
        for (int i = 0; i < kGrid; ++i) {
            if (!at(i, j) && !at(i + 1, j) && !at(i, j + 1) && !at(i + 1, j + 1)) continue;
            const std::uint32_t a = corner(i, j), b = corner(i + 1, j);
            const std::uint32_t c = corner(i, j + 1), d = corner(i + 1, j + 1);
            g.indices.insert(g.indices.end(), {a, c, d, a, d, b});
        }
    }
    return g;
}

}  // namespace sw
