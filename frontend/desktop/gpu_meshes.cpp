#include "frontend/desktop/gpu_meshes.hpp"

#include <epoxy/gl.h>

#include <cstddef>

#include "frontend/desktop/primitive_geometry.hpp"

namespace sw {

void SetMeshVertexLayout() {
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, uvAxes)));
}

GpuMeshes::GpuMeshes() {
    for (size_t i = 0; i < meshes_.size(); ++i) {
        const MeshGeometry g = BuildPrimitive(static_cast<PrimitiveMesh>(i));
        GpuMesh& m = meshes_[i];
        glGenVertexArrays(1, &m.vao);
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(g.vertices.size() * sizeof(MeshVertex)),
                     g.vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &m.ebo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(g.indices.size() * sizeof(std::uint32_t)),
                     g.indices.data(), GL_STATIC_DRAW);
        SetMeshVertexLayout();
        m.indexCount = static_cast<int>(g.indices.size());
    }
    glBindVertexArray(0);
}

GpuMeshes::~GpuMeshes() {
    for (GpuMesh& m : meshes_) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
        glDeleteVertexArrays(1, &m.vao);
    }
}

int GpuMeshes::Bind(PrimitiveMesh mesh) const {
    const GpuMesh& m = meshes_.at(static_cast<size_t>(mesh));
    glBindVertexArray(m.vao);
    return m.indexCount;
}

}  // namespace sw
