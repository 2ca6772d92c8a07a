/*
 * Copies mesh geometry into GL vertex arrays and buffers, and frees it again. Primitives are
 * uploaded at construction and keyed meshes on demand, both through Upload; drawing code then
 * binds one and draws the number of 32-bit indices Bind returns. Drop and the destructor both end
 * in Release, so they need the GL context current as well.
 */
#include "frontend/desktop/gpu_meshes.hpp"
#include "frontend/desktop/gl_api.hpp"

#include <cstddef>

namespace sw {

void SetMeshVertexLayout(std::size_t stride, std::size_t base) {
    // glVertexAttribPointer records whichever buffer is bound to GL_ARRAY_BUFFER at the call. The
    // offset is passed as a pointer but counts bytes into that buffer.
    auto attribute = [stride, base](GLuint index, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                              reinterpret_cast<void*>(base + offset));
    };
    attribute(0, 3, offsetof(MeshVertex, position));
    attribute(1, 3, offsetof(MeshVertex, normal));
    attribute(2, 2, offsetof(MeshVertex, uv));
    attribute(3, 2, offsetof(MeshVertex, uvAxes));
    attribute(4, 3, offsetof(MeshVertex, color));
    attribute(5, 2, offsetof(MeshVertex, finish));
}

GpuMeshes::GpuMeshes() {
    for (size_t i = 0; i < meshes_.size(); ++i)
        meshes_[i] = Upload(BuildPrimitive(static_cast<PrimitiveMesh>(i)));
    glBindVertexArray(0);
}

GpuMeshes::~GpuMeshes() {
    for (GpuMesh& m : meshes_) Release(m);
    for (auto& [key, m] : built_) Release(m);
}

GpuMesh GpuMeshes::Upload(const MeshGeometry& g) {
    GpuMesh m;
    glGenVertexArrays(1, &m.vao);
    // Bound before the index buffer, because the vertex array stores that binding. Unbinding it at
    // the end keeps later index buffer binds from altering this mesh.
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.vertices.size() * sizeof(MeshVertex)),
                 g.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &m.ebo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(g.indices.size() * sizeof(std::uint32_t)),
                 g.indices.data(), GL_STATIC_DRAW);
    SetMeshVertexLayout();
    m.indexCount = static_cast<int>(g.indices.size());
    glBindVertexArray(0);
    return m;
}

void GpuMeshes::Release(GpuMesh& m) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
    glDeleteVertexArrays(1, &m.vao);
    m = {};
}

// References that Built returned for this key dangle afterwards; those for other keys stay valid.
void GpuMeshes::Drop(const std::string& key) {
    auto it = built_.find(key);
    if (it == built_.end()) return;
    Release(it->second);
    built_.erase(it);
}

const GpuMesh& GpuMeshes::Primitive(PrimitiveMesh mesh) const {
    return meshes_.at(static_cast<size_t>(mesh));
}

int GpuMeshes::Bind(const GpuMesh& m) {
    glBindVertexArray(m.vao);
    return m.indexCount;
}

}  // namespace sw
