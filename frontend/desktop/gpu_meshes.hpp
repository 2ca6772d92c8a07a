#pragma once

#include <array>

#include "platform/render/mesh_renderer.hpp"

namespace sw {

/// One mesh in GPU memory.
struct GpuMesh {
    unsigned vao = 0;
    unsigned vbo = 0;
    unsigned ebo = 0;
    int indexCount = 0;
};

/// The built-in primitives uploaded once, plus a streaming buffer for the geometry
/// rebuilt every frame (particles, lines). Needs a current GL context.
class GpuMeshes {
  public:
    GpuMeshes();
    ~GpuMeshes();
    GpuMeshes(const GpuMeshes&) = delete;
    GpuMeshes& operator=(const GpuMeshes&) = delete;

    /// Binds the vertex array of `mesh`; returns how many indices to draw.
    int Bind(PrimitiveMesh mesh) const;

  private:
    std::array<GpuMesh, 7> meshes_{};
};

/// Sets the vertex layout of MeshVertex (position, normal, uv, uv axes) on the bound
/// vertex array and array buffer.
void SetMeshVertexLayout();

}  // namespace sw
