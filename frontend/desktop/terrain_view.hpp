#pragma once

#include <string>
#include <vector>

#include "frontend/desktop/gpu_meshes.hpp"
#include "frontend/desktop/terrain_geometry.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/terrain.hpp"

namespace sw {

class Engine;

/// The hills of the level on show, built once when its terrain first appears (from where
/// the level's drawn objects stand) and freed when another level's takes its place.
class TerrainView {
  public:
    /// The uploaded hills of `terrain`, which stands on a plane renderer of its object.
    const GpuMesh& Of(Terrain& terrain, Engine& engine, GpuMeshes& meshes);
    /// The uploaded lakes of the terrain Of last built (no triangles in a dry world).
    const GpuMesh& LakesOf(Terrain& terrain, Engine& engine, GpuMeshes& meshes);
    /// The runs of the hills Of last built, square by square over the ground.
    const std::vector<TerrainTile>& tiles() const { return tiles_; }
    /// The name of the ground material `terrain` stands on ("" without one).
    static std::string GroundOf(const Terrain& terrain);

  private:
    Ref<Terrain> built_;
    std::string key_;
    int builds_ = 0;
    std::vector<TerrainTile> tiles_;
};

}  // namespace sw
