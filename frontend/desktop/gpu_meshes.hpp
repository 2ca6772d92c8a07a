#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <unordered_map>

#include "frontend/desktop/primitive_geometry.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace sw {

/// One mesh in GPU memory.
struct GpuMesh {
    unsigned vao = 0;
    unsigned vbo = 0;
    unsigned ebo = 0;
    int indexCount = 0;
};

/// The built-in primitives uploaded once, and the meshes built from looks (vehicle bodies,
/// wheels), uploaded the first time a look is seen and kept by the look's key so that
/// every copy of a vehicle shares one. Needs a current GL context.
class GpuMeshes {
  public:
    GpuMeshes();
    ~GpuMeshes();
    GpuMeshes(const GpuMeshes&) = delete;
    GpuMeshes& operator=(const GpuMeshes&) = delete;

    /// The uploaded primitive `mesh`.
    const GpuMesh& Primitive(PrimitiveMesh mesh) const;
    /// The mesh uploaded under `key`, built by `build` the first time the key is asked for.
    template <class Build>
    const GpuMesh& Built(const std::string& key, Build&& build) {
        auto it = built_.find(key);
        if (it == built_.end()) it = built_.emplace(key, Upload(build())).first;
        return it->second;
    }
    /// Frees the mesh kept under `key`, if any (a level's hills once the level is gone).
    void Drop(const std::string& key);
    /// Binds the vertex array of `mesh`; returns how many indices to draw.
    static int Bind(const GpuMesh& mesh);
    /// How many built meshes are held (one per distinct look).
    std::size_t builtCount() const { return built_.size(); }

  private:
    static GpuMesh Upload(const MeshGeometry& geometry);
    static void Release(GpuMesh& mesh);

    std::array<GpuMesh, 7> meshes_{};
    std::unordered_map<std::string, GpuMesh> built_;
};

/// Sets the vertex layout of MeshVertex (position, normal, uv, uv axes, colour, finish) on
/// the bound vertex array and array buffer: vertices `stride` bytes apart, each MeshVertex
/// `base` bytes into its vertex (for vertices that carry one among other fields).
void SetMeshVertexLayout(std::size_t stride = sizeof(MeshVertex), std::size_t base = 0);

}  // namespace sw
