/*
 * Merges pieces that stand still into one vertex and index buffer per pair of material and shadow
 * flag, and draws chosen stretches of them. A frame runs BeginFrame, the Offers, then EndFrame,
 * which rebuilds the groups settled_ reports as changed and refreshes the list of batches. Draw
 * gathers index runs in starts_ and counts_, which Submit sends as one multi-draw. Building,
 * drawing and destruction need the GL context current.
 */
#include "frontend/desktop/static_batches.hpp"
#include "frontend/desktop/gl_api.hpp"

#include <algorithm>
#include <cmath>

#include "frontend/desktop/baked_piece.hpp"
#include "frontend/desktop/road_bend_geometry.hpp"

namespace sw {
namespace {

// Pieces are laid into a batch cell by cell, so what the camera sees of a batch is a few
// long runs of its buffer rather than scattered pieces.
constexpr float kCellMetres = 40.0f;

}  // namespace

StaticBatches::StaticBatches() = default;

StaticBatches::~StaticBatches() {
    // Batch has no destructor, so its GL names are deleted by hand. GL ignores the name 0, which
    // covers a sample that was never made.
    for (auto& [key, batch] : batches_) Release(batch);
    glDeleteBuffers(1, &sample_.vbo);
    glDeleteBuffers(1, &sample_.ebo);
    glDeleteVertexArrays(1, &sample_.vao);
}

void StaticBatches::EndFrame() {
    const std::vector<Key> changed = settled_.EndFrame();
    if (changed.empty()) return;
    for (const Key& key : changed) Rebuild(key);
    // drawn_ points into batches_. Map entries stay put when others are added, but Rebuild may
    // have erased some, so the list is made afresh.
    drawn_.clear();
    for (auto& [key, batch] : batches_) drawn_.push_back(&batch);
}

// A bend's key takes in its scale because BuildRoadBend shapes the mesh with it; a primitive is
// built the same at any scale. The returned reference survives later insertions, even when the map
// rehashes.
const MeshGeometry& StaticBatches::GeometryOf(const StillPiece& piece) {
    const std::string key = piece.bend ? ShapeKey(*piece.bend, piece.scale)
                                       : std::string(PrimitiveMeshName(piece.mesh));
    auto it = geometry_.find(key);
    if (it == geometry_.end()) {
        it = geometry_
                 .emplace(key, piece.bend ? BuildRoadBend(*piece.bend, piece.scale)
                                          : BuildPrimitive(piece.mesh))
                 .first;
    }
    return it->second;
}

void StaticBatches::Rebuild(const Key& key) {
    std::vector<const StillPiece*> pieces = settled_.Of(key);
    auto found = batches_.find(key);
    if (pieces.empty()) {
        if (found != batches_.end()) {
            // Erasing alone would leak the GL objects.
            Release(found->second);
            batches_.erase(found);
        }
        return;
    }
    auto cell = [](const StillPiece* p) {
        // Floor, not a cast: x = -10 falls in cell -1 and x = 10 in cell 0, where truncation would
        // put both in cell 0.
        return std::pair(std::floor(p->model[3].x / kCellMetres),
                         std::floor(p->model[3].z / kCellMetres));
    };
    // Cell by cell, and within a cell in a fixed order so a rebuild lays it out the same.
    std::sort(pieces.begin(), pieces.end(), [&](const StillPiece* a, const StillPiece* b) {
        const auto ca = cell(a), cb = cell(b);
        if (ca != cb) return ca < cb;
        const glm::vec3 pa(a->model[3]), pb(b->model[3]);
        if (pa.x != pb.x) return pa.x < pb.x;
        if (pa.z != pb.z) return pa.z < pb.z;
        return pa.y < pb.y;
    });
    Batch& batch = batches_[key];
    batch.material = key.first;
    batch.receiveShadows = key.second;
    batch.ranges.clear();
    std::vector<BakedVertex> vertices;
    std::vector<std::uint32_t> indices;
    for (const StillPiece* p : pieces) {
        // Submit passes no base vertex, so indices must count from the start of the shared
        // vertices. With 36 indices already laid and 24 added, the range has firstIndex 36 and
        // indexCount 24.
        const auto first = static_cast<std::uint32_t>(indices.size());
        BakePiece(GeometryOf(*p), p->model, p->scale, vertices, indices);
        batch.ranges.push_back(
            Range{.center = glm::vec3(p->model[3]),
                  .radius = p->radius,
                  .layer = p->layer,
                  .castShadows = p->castShadows,
                  .firstIndex = first,
                  .indexCount = static_cast<std::uint32_t>(indices.size()) - first});
    }
    Upload(batch, vertices, indices);
}

void StaticBatches::Upload(Batch& batch, const std::vector<BakedVertex>& vertices,
                           const std::vector<std::uint32_t>& indices) {
    if (batch.vao == 0) {
        glGenVertexArrays(1, &batch.vao);
        glGenBuffers(1, &batch.vbo);
        glGenBuffers(1, &batch.ebo);
    }
    // The vertex array records the element buffer binding, so it is bound before that buffer and
    // unbound before other code can bind another.
    glBindVertexArray(batch.vao);
    glBindBuffer(GL_ARRAY_BUFFER, batch.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(BakedVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batch.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    SetBakedVertexLayout();
    glBindVertexArray(0);
}

const GpuMesh& StaticBatches::Sample() {
    if (sample_.vao == 0) {
        std::vector<BakedVertex> vertices;
        std::vector<std::uint32_t> indices;
        BakePiece(BuildPrimitive(PrimitiveMesh::Box), glm::mat4(1.0f), glm::vec3(1.0f), vertices,
                  indices);
        Batch batch;
        Upload(batch, vertices, indices);
        sample_ = GpuMesh{.vao = batch.vao,
                          .vbo = batch.vbo,
                          .ebo = batch.ebo,
                          .indexCount = static_cast<int>(indices.size())};
    }
    return sample_;
}

void StaticBatches::Submit(const Batch& batch) {
    // Starts count indices, but GL wants byte offsets: start 36 becomes 144.
    offsets_.clear();
    for (const std::uint32_t start : starts_)
        offsets_.push_back(
            reinterpret_cast<const void*>(std::size_t{start} * sizeof(std::uint32_t)));
    glBindVertexArray(batch.vao);
    glMultiDrawElements(GL_TRIANGLES, counts_.data(), GL_UNSIGNED_INT, offsets_.data(),
                        static_cast<GLsizei>(counts_.size()));
}

void StaticBatches::Release(Batch& batch) {
    glDeleteBuffers(1, &batch.vbo);
    glDeleteBuffers(1, &batch.ebo);
    glDeleteVertexArrays(1, &batch.vao);
    // Zeroed names let Upload tell that it must generate new ones.
    batch.vao = batch.vbo = batch.ebo = 0;
}

}  // namespace sw
