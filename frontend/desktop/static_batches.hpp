#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "frontend/desktop/baked_piece.hpp"
#include "frontend/desktop/gpu_meshes.hpp"
#include "frontend/desktop/primitive_geometry.hpp"
#include "frontend/desktop/settled_pieces.hpp"

namespace sw {

class Material;

/// Track pieces, ground slabs and props that stand still are merged, per material, into
/// one vertex buffer each: a software GL sets up every draw on the one thread that feeds
/// its rasterisers, and a track piece is only a few dozen triangles. SettledPieces says
/// which pieces stand still; a group's buffer is built again when its pieces change. Each
/// piece keeps its own range of the buffer, and only the ranges of the pieces that pass
/// the caller's culling are drawn.
class StaticBatches {
  public:
    /// Where a merged piece lies in its batch, and what culls it.
    struct Range {
        glm::vec3 center;
        float radius;
        int layer;
        bool castShadows;
        std::uint32_t firstIndex;
        std::uint32_t indexCount;
    };
    struct Batch {
        const Material* material = nullptr;
        bool receiveShadows = false;
        unsigned vao = 0;
        unsigned vbo = 0;
        unsigned ebo = 0;
        std::vector<Range> ranges;  ///< in buffer order: near neighbours next to each other
    };

    StaticBatches();
    ~StaticBatches();
    StaticBatches(const StaticBatches&) = delete;
    StaticBatches& operator=(const StaticBatches&) = delete;

    /// Starts a frame's offers.
    void BeginFrame() { settled_.BeginFrame(); }
    /// True when a batch draws `piece` this frame; false: the caller draws it on its own.
    bool Offer(const StillPiece& piece) { return settled_.Offer(piece); }
    /// Forgets pieces not offered this frame and builds again the batches that changed.
    void EndFrame();
    const std::vector<Batch*>& batches() const { return drawn_; }
    /// One merged box at the origin, drawn like any mesh: a software GL compiles a
    /// program's vertex code again for the merged layout, so warm-ups draw this too.
    const GpuMesh& Sample();

    /// Draws the ranges of `batch` that `keep` (a Range predicate) passes, joined where
    /// they are neighbours in the buffer; returns how many pieces that was.
    template <class Keep>
    int Draw(const Batch& batch, Keep&& keep) {
        starts_.clear();
        counts_.clear();
        int pieces = 0;
        for (const Range& r : batch.ranges) {
            if (!keep(r)) continue;
            ++pieces;
            if (!counts_.empty() &&
                starts_.back() + static_cast<std::uint32_t>(counts_.back()) == r.firstIndex) {
                counts_.back() += static_cast<int>(r.indexCount);
            } else {
                starts_.push_back(r.firstIndex);
                counts_.push_back(static_cast<int>(r.indexCount));
            }
        }
        if (pieces > 0) Submit(batch);
        return pieces;
    }

  private:
    using Key = SettledPieces::Group;

    void Rebuild(const Key& key);
    const MeshGeometry& GeometryOf(const StillPiece& piece);
    void Submit(const Batch& batch);
    static void Upload(Batch& batch, const std::vector<BakedVertex>& vertices,
                       const std::vector<std::uint32_t>& indices);
    static void Release(Batch& batch);

    SettledPieces settled_;
    std::map<Key, Batch> batches_;
    std::vector<Batch*> drawn_;
    GpuMesh sample_;
    std::unordered_map<std::string, MeshGeometry> geometry_;
    std::vector<std::uint32_t> starts_;
    std::vector<int> counts_;
    std::vector<const void*> offsets_;
};

}  // namespace sw
