#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/desktop/primitive_geometry.hpp"

namespace sw {

class Terrain;

/// Where something drawn stands, seen from above: a rectangle in world metres.
struct TerrainFootprint {
    glm::vec2 center;
    glm::vec2 axisX;  ///< unit direction of the rectangle's width
    glm::vec2 axisZ;  ///< unit direction of its length
    glm::vec2 half;   ///< half width and half length
};

/// The ground plane the hills rise from: its centre (world metres; y is its height) and
/// the side of the square it covers.
struct TerrainPlane {
    glm::vec3 center;
    float size;
};

/// The shape a world's land takes beyond the track: rolling hills, or the desert's mesas,
/// flat-topped tiers of sandstone whose steep sides show their layers.
enum class TerrainForm { Rolling, Mesas };

/// The form that suits the world a ground texture or material belongs to.
TerrainForm TerrainFormFor(const std::string& groundName);
/// Whether the land of the world a ground belongs to holds lakes between its hills: the
/// forest's and the snow's do.
bool HasLakes(const std::string& groundName);
/// Metres the lakes' water stands above the ground plane: under the lowest hillside, over
/// the lake beds, which sink below the plane.
inline constexpr float kLakeLevel = 0.4f;

/// Metres from `p` (world x, z) to the nearest footprint; far away when there are none.
float DistanceToFootprints(const std::vector<TerrainFootprint>& footprints, glm::vec2 p);
/// Height above the plane of the hills at `p` (world x, z), `distance` metres from the
/// nearest footprint.
float TerrainHeight(const Terrain& terrain, glm::vec2 p, float distance,
                    TerrainForm form = TerrainForm::Rolling, bool lakes = false);
/// How far `p` lies inside a lake, 0 (dry land) to 1; 0 on the flat ground round the
/// track and at the hills' feet, so no water comes near the road.
float LakeShare(const Terrain& terrain, glm::vec2 p, float distance);

/// The hills over `plane` in the plane object's own unit square (x, z in −0.5..0.5, y in
/// metres), with the plane's texture coordinates so hill and flat ground show the same
/// texels where they meet. Only cells that rise out of the plane are kept: the plane itself
/// still draws the flat ground.
MeshGeometry BuildTerrain(const Terrain& terrain, const std::vector<TerrainFootprint>& footprints,
                          const TerrainPlane& plane, TerrainForm form = TerrainForm::Rolling,
                          bool lakes = false);
/// A run of the hills' triangles that lie together on the ground, and the box round them
/// (in the hills' own unit square), so a frame draws only the runs it can see.
struct TerrainTile {
    std::uint32_t firstIndex;
    std::uint32_t indexCount;
    glm::vec3 center;
    glm::vec3 half;
};

/// The runs of BuildTerrain's triangles, in their order: BuildTerrain lays its triangles
/// out square by square, kTerrainTiles to a side, so each square's are consecutive.
std::vector<TerrainTile> TerrainTiles(const MeshGeometry& hills);
inline constexpr int kTerrainTiles = 8;

/// The lakes' water over `plane`, in the same unit square as BuildTerrain's hills: flat
/// cells kLakeLevel above the plane wherever some corner of a cell lies in a lake and
/// under water, so the water's edges end inside the shore's slope. Empty without lakes.
MeshGeometry BuildLakes(const Terrain& terrain, const std::vector<TerrainFootprint>& footprints,
                        const TerrainPlane& plane);

}  // namespace sw
