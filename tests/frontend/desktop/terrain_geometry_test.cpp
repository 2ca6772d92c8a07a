#include "frontend/desktop/terrain_geometry.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/terrain.hpp"

namespace sw {
namespace {

// A straight track down the middle of a level-sized plane.
const TerrainPlane kPlane{{0.0f, 0.0f, 0.0f}, 740.0f};
const std::vector<TerrainFootprint> kTrack{{{0, 0}, {1, 0}, {0, 1}, {6, 300}}};

void Hills(Terrain& t) {
    t.height = 30.0f;
    t.clearance = 35.0f;
    t.rise = 100.0f;
    t.spacing = 110.0f;
    t.seed = 5;
    t.peakTint = glm::vec3(1.0f);  // any tint left is the form's own
}

struct Shape {
    int risen = 0;            // triangles standing well above the plain
    int flat = 0;             // of those, level in the world's metres
    int cliffs = 0;           // of those, steeper than 50 degrees
    int tinted = 0;           // vertices not the ground's own colour
    float nearTrack = -1e9f;  // highest vertex within the clearance of the track
};

Shape Measure(const MeshGeometry& g, float clearance) {
    Shape s;
    const auto world = [](const glm::vec3& p) {
        return glm::vec3(p.x * kPlane.size, p.y, p.z * kPlane.size);
    };
    for (size_t i = 0; i + 2 < g.indices.size(); i += 3) {
        const glm::vec3 a = world(g.vertices[g.indices[i]].position);
        const glm::vec3 b = world(g.vertices[g.indices[i + 1]].position);
        const glm::vec3 c = world(g.vertices[g.indices[i + 2]].position);
        if ((a.y + b.y + c.y) / 3.0f < 3.0f) continue;
        ++s.risen;
        const float up = std::abs(glm::normalize(glm::cross(b - a, c - a)).y);
        if (up > 0.999f) ++s.flat;
        if (up < 0.64f) ++s.cliffs;
    }
    for (const MeshVertex& v : g.vertices) {
        if (glm::length(v.color - glm::vec3(1.0f)) > 0.05f) ++s.tinted;
        const glm::vec3 p = world(v.position);
        if (DistanceToFootprints(kTrack, {p.x, p.z}) < clearance)
            s.nearTrack = std::max(s.nearTrack, p.y);
    }
    return s;
}

TEST(TerrainGeometry, DesertLandStandsInFlatToppedRockTiersWhereOtherWorldsRoll) {
    Terrain terrain;
    Hills(terrain);
    const Shape rolling =
        Measure(BuildTerrain(terrain, kTrack, kPlane, TerrainForm::Rolling), terrain.clearance);
    const Shape mesas =
        Measure(BuildTerrain(terrain, kTrack, kPlane, TerrainForm::Mesas), terrain.clearance);
    for (const Shape* s : {&rolling, &mesas}) {
        ASSERT_GT(s->risen, 100);
        EXPECT_LE(s->nearTrack, 0.0f) << "the land beside the track stays under the plane";
    }
    const auto share = [](int part, int whole) { return static_cast<float>(part) / whole; };
    EXPECT_GT(share(mesas.flat, mesas.risen), 2.0f * share(rolling.flat, rolling.risen));
    EXPECT_GT(share(mesas.flat, mesas.risen), 0.3f) << "mesas have flat tops";
    EXPECT_GT(mesas.cliffs, 0) << "and steep sides";
    EXPECT_GT(mesas.tinted, 0) << "of bare rock";
    EXPECT_EQ(rolling.cliffs, 0);
    EXPECT_EQ(rolling.tinted, 0);
}

TEST(TerrainGeometry, TheGroundsWorldPicksTheLandsFormAndItsLakes) {
    const struct {
        const char* ground;
        TerrainForm form;
        bool lakes;
    } cases[] = {{"Ground_World01", TerrainForm::Rolling, true},
                 {"Ground_World02", TerrainForm::Mesas, false},
                 {"Ground_World03", TerrainForm::Rolling, true},
                 {"Ground_World04", TerrainForm::Rolling, false},
                 {"Ground_World05", TerrainForm::Rolling, false},
                 {"Menu_Ground", TerrainForm::Rolling, true}};  // the first world's land
    for (const auto& c : cases) {
        EXPECT_EQ(TerrainFormFor(c.ground), c.form) << c.ground;
        EXPECT_EQ(HasLakes(c.ground), c.lakes) << c.ground;
    }
}

TEST(TerrainGeometry, LakesLieFarFromTheTrackAndEndInsideTheirShores) {
    Terrain terrain;
    Hills(terrain);
    int seedsWithWater = 0;
    for (int seed = 0; seed < 6; ++seed) {
        terrain.seed = seed;
        const MeshGeometry land = BuildTerrain(terrain, kTrack, kPlane, TerrainForm::Rolling, true);
        const MeshGeometry water = BuildLakes(terrain, kTrack, kPlane);
        if (water.indices.empty()) continue;
        ++seedsWithWater;
        // The land's grid corners by position, to read the ground under each water corner.
        const auto landAt = [&](const glm::vec3& p) {
            for (const MeshVertex& v : land.vertices) {
                if (std::abs(v.position.x - p.x) < 1e-5f && std::abs(v.position.z - p.z) < 1e-5f)
                    return v.position.y;
            }
            ADD_FAILURE() << "no land under " << p.x << ", " << p.z;
            return 0.0f;
        };
        std::vector<int> uses(water.vertices.size(), 0);
        for (std::uint32_t i : water.indices) ++uses[i];
        for (size_t i = 0; i < water.vertices.size(); ++i) {
            const glm::vec3 p = water.vertices[i].position;
            EXPECT_FLOAT_EQ(p.y, kLakeLevel);
            const glm::vec2 world(p.x * kPlane.size, p.z * kPlane.size);
            // The flat ground round the track and the hills' feet stay dry.
            EXPECT_GT(DistanceToFootprints(kTrack, world), terrain.clearance + 0.25f * terrain.rise)
                << "seed " << seed << ": water near the track";
            // A corner on the water's rim (fewer than the six uses of an inner corner)
            // stands in its shore: the land there is above the water, which hides the edge.
            // At the plane's own border the land ends with it.
            const bool border = std::max(std::abs(p.x), std::abs(p.z)) > 0.5f - 1e-4f;
            if (uses[i] < 6 && !border) {
                EXPECT_GE(landAt(p), kLakeLevel)
                    << "seed " << seed << ": an open edge at " << world.x << ", " << world.y;
            }
        }
        // And there is a lake bed under it: land below the water somewhere.
        bool sunk = false;
        for (const MeshVertex& v : water.vertices) sunk = sunk || landAt(v.position) < 0.0f;
        EXPECT_TRUE(sunk) << "seed " << seed;
    }
    EXPECT_GT(seedsWithWater, 0) << "no seed made a lake on a level-sized plane";
}

TEST(TerrainGeometry, HillsComeInOneRunPerSquareEachInsideItsBox) {
    Terrain terrain;
    Hills(terrain);
    for (const TerrainForm form : {TerrainForm::Rolling, TerrainForm::Mesas}) {
        const MeshGeometry g = BuildTerrain(terrain, kTrack, kPlane, form);
        const std::vector<TerrainTile> tiles = TerrainTiles(g);
        // More runs than squares would mean a square's triangles were scattered through
        // the mesh, and a frame could not leave it out in one piece.
        ASSERT_GT(tiles.size(), 4u);
        EXPECT_LE(tiles.size(), static_cast<size_t>(kTerrainTiles * kTerrainTiles));
        std::uint32_t next = 0;
        float widest = 0.0f;
        for (const TerrainTile& tile : tiles) {
            // Every triangle once, in the mesh's own order.
            EXPECT_EQ(tile.firstIndex, next);
            next = tile.firstIndex + tile.indexCount;
            widest = std::max({widest, tile.half.x, tile.half.z});
            for (std::uint32_t k = tile.firstIndex; k < next; ++k) {
                const glm::vec3 off = glm::abs(g.vertices[g.indices[k]].position - tile.center);
                EXPECT_TRUE(glm::all(glm::lessThanEqual(off, tile.half + glm::vec3(1e-5f))))
                    << "index " << k;
            }
        }
        EXPECT_EQ(next, g.indices.size());
        EXPECT_LE(widest, 0.5f / kTerrainTiles + 1e-5f);
    }
}

}  // namespace
}  // namespace sw
