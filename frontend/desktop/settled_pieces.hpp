#pragma once

#include <glm/glm.hpp>

#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/render/mesh_renderer.hpp"

namespace sw {

class Material;
class RoadBend;

/// One candidate for merging, offered every frame it is drawn.
struct StillPiece {
    const void* owner;  ///< what draws it: the same each frame
    const Material* material;
    PrimitiveMesh mesh;
    const RoadBend* bend;  ///< the mitred chord drawn instead of the box, or null
    glm::mat4 model;
    glm::vec3 scale;
    float radius;  ///< of the bounding sphere round model's origin, metres
    int layer;
    bool castShadows;
    bool receiveShadows;
};

/// Tells which pieces stand still: nothing in a scene says what is static, so a piece is
/// taken as such once it has been drawn at the same pose, with the same material and
/// flags, for a few frames in a row. Pieces are grouped by what they are drawn with (the
/// material and whether they take shadows); a group whose still pieces change is reported
/// so its merged buffer can be built again.
class SettledPieces {
  public:
    using Group = std::pair<const Material*, bool>;

    /// Frames a piece must stand still before it counts as settled: long enough that
    /// something a script moves now and then is not merged between its moves.
    static constexpr int kSettleFrames = 8;
    /// A piece that moved after it had settled waits this long before it settles again,
    /// so a prop knocked about does not rebuild its group every few frames.
    static constexpr int kRestlessSettleFrames = 240;

    /// Starts a frame's offers.
    void BeginFrame() { ++frame_; }
    /// True when `piece` is settled (drawn merged this frame); false: drawn on its own.
    bool Offer(const StillPiece& piece);
    /// Forgets pieces not offered this frame, and returns (sorted, once each) the groups
    /// whose settled pieces changed since the last call.
    std::vector<Group> EndFrame();
    /// The settled pieces of `group`, in no particular order.
    std::vector<const StillPiece*> Of(const Group& group) const;

  private:
    struct Watch {
        StillPiece piece;
        long long seen = 0;   ///< the frame it was last offered in
        int stillFrames = 0;  ///< frames in a row it was offered unchanged
        bool settled = false;
        bool restless = false;
    };
    static bool Same(const StillPiece& a, const StillPiece& b);
    static Group GroupOf(const StillPiece& p) { return {p.material, p.receiveShadows}; }

    std::unordered_map<const void*, Watch> watches_;
    std::vector<Group> changed_;
    long long frame_ = 0;
};

}  // namespace sw
