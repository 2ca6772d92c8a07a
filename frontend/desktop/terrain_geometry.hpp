#pragma once

#include <glm/glm.hpp>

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

/// Metres from `p` (world x, z) to the nearest footprint; far away when there are none.
float DistanceToFootprints(const std::vector<TerrainFootprint>& footprints, glm::vec2 p);
/// Height above the plane of the hills at `p` (world x, z), `distance` metres from the
/// nearest footprint.
float TerrainHeight(const Terrain& terrain, glm::vec2 p, float distance,
                    TerrainForm form = TerrainForm::Rolling);

/// The hills over `plane` in the plane object's own unit square (x, z in −0.5..0.5, y in
/// metres), with the plane's texture coordinates so hill and flat ground show the same
/// texels where they meet. Only cells that rise out of the plane are kept: the plane itself
/// still draws the flat ground.
MeshGeometry BuildTerrain(const Terrain& terrain, const std::vector<TerrainFootprint>& footprints,
                          const TerrainPlane& plane, TerrainForm form = TerrainForm::Rolling);

}  // namespace sw
