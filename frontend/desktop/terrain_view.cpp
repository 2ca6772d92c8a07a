/*
 * Makes the hill and lake meshes for one terrain at a time, filed in GpuMeshes under keys held
 * here. Of renews the key when the terrain changes and supplies the hills' builder, which also
 * fills tiles_; LakesOf goes through Of first, then files the water under a key derived from the
 * same one. Both builders shape the land round the footprints of the other live renderers.
 */
#include "frontend/desktop/terrain_view.hpp"

#include <cmath>
#include <vector>

#include "frontend/desktop/terrain_geometry.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace sw {
namespace {

std::vector<TerrainFootprint> FootprintsBesides(Engine& engine, const GameObject& ground) {
    std::vector<TerrainFootprint> out;
    for (MeshRenderer* r : engine.LiveComponents<MeshRenderer>()) {
        // The ground's own footprint would put the points on it at distance 0, leaving no room for
        // hills.
        if (&r->gameObject() == &ground) continue;
        const glm::mat4 m = r->transform().localToWorldMatrix();
        const glm::vec2 x(m[0].x, m[0].z), z(m[2].x, m[2].z);
        const float lx = glm::length(x), lz = glm::length(z);
        TerrainFootprint f;
        f.center = {m[3].x, m[3].z};
        // An axis that is vertical or scaled to nothing has no direction from above, and dividing
        // by its length could give NaN.
        f.axisX = lx > 1e-5f ? x / lx : glm::vec2(1, 0);
        f.axisZ = lz > 1e-5f ? z / lz : glm::vec2(0, 1);
        f.half = 0.5f * glm::vec2(lx, lz);
        out.push_back(f);
    }
    return out;
}

}  // namespace

std::string TerrainView::GroundOf(const Terrain& terrain) {
    const MeshRenderer* ground = terrain.GetComponent<MeshRenderer>();
    const Material* material = ground ? ground->drawnMaterial() : nullptr;
    return material ? material->name : "";
}

const GpuMesh& TerrainView::Of(Terrain& terrain, Engine& engine, GpuMeshes& meshes) {
    if (built_.Get() != &terrain || key_.empty()) {
        if (!key_.empty()) {
            meshes.Drop(key_);
            meshes.Drop(key_ + ":lakes");
        }
        built_.Reset(&terrain);
        // The counter keeps a new key from matching a dropped one.
        key_ = "terrain:" + std::to_string(++builds_);
    }
    return meshes.Built(key_, [&] {
        const Transform& t = terrain.transform();
        const glm::vec3 scale = glm::abs(t.lossyScale());
        // A square over the longer side, mirrored or not: scale (200, 1, -300) gives size 300.
        // LakesOf must derive the same plane, or water and hills would not line up.
        const TerrainPlane plane{t.position(), std::max(scale.x, scale.z)};
        // The ground's world decides the land's form, as it decides the ground's paint.
        const std::string ground = GroundOf(terrain);
        MeshGeometry hills = BuildTerrain(terrain, FootprintsBesides(engine, terrain.gameObject()),
                                          plane, TerrainFormFor(ground), HasLakes(ground));
        tiles_ = TerrainTiles(hills);
        return hills;
    });
}

const GpuMesh& TerrainView::LakesOf(Terrain& terrain, Engine& engine, GpuMeshes& meshes) {
    // Called for its effect on key_, which could otherwise still belong to another terrain.
    Of(terrain, engine, meshes);
    return meshes.Built(key_ + ":lakes", [&] {
        if (!HasLakes(GroundOf(terrain))) return MeshGeometry{};
        const Transform& t = terrain.transform();
        const glm::vec3 scale = glm::abs(t.lossyScale());
        const TerrainPlane plane{t.position(), std::max(scale.x, scale.z)};
        return BuildLakes(terrain, FootprintsBesides(engine, terrain.gameObject()), plane);
    });
}

}  // namespace sw
