/*
 * Watches drawn pieces by owner to find those that stand still. Offers made between BeginFrame and
 * EndFrame update one watch per owner, and a piece that settles, or moves or vanishes once
 * settled, puts its group on a shared list that EndFrame hands over. Of points into the watches,
 * so a later Offer or EndFrame can change or remove what it returned.
 */
#include "frontend/desktop/settled_pieces.hpp"

#include <algorithm>

namespace sw {

bool SettledPieces::Same(const StillPiece& a, const StillPiece& b) {
    return a.material == b.material && a.mesh == b.mesh && a.bend == b.bend && a.model == b.model &&
           a.scale == b.scale && a.radius == b.radius && a.layer == b.layer &&
           a.castShadows == b.castShadows && a.receiveShadows == b.receiveShadows;
}

bool SettledPieces::Offer(const StillPiece& piece) {
    auto [it, fresh] = watches_.try_emplace(piece.owner, Watch{.piece = piece});
    Watch& w = it->second;
    w.seen = frame_;
    if (!fresh && !Same(w.piece, piece)) {
        if (w.settled) {
            // Takes the group from the stored piece before it is overwritten, since the new one
            // may belong to another group.
            changed_.push_back(GroupOf(w.piece));
            w.settled = false;
            w.restless = true;
        }
        w.piece = piece;
        w.stillFrames = 0;
        return false;
    }
    if (w.settled) return true;
    // A new piece settles on its 8th unchanged offer, the first included; one that moved after
    // settling needs 240 more after the offer that reset the count to 0.
    if (++w.stillFrames < (w.restless ? kRestlessSettleFrames : kSettleFrames)) return false;
    w.settled = true;
    changed_.push_back(GroupOf(piece));
    return true;
}

std::vector<SettledPieces::Group> SettledPieces::EndFrame() {
    for (auto it = watches_.begin(); it != watches_.end();) {
        if (it->second.seen == frame_) {
            ++it;
            continue;
        }
        if (it->second.settled) changed_.push_back(GroupOf(it->second.piece));
        it = watches_.erase(it);
    }
    std::vector<Group> out;
    out.swap(changed_);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::vector<const StillPiece*> SettledPieces::Of(const Group& group) const {
    std::vector<const StillPiece*> out;
    for (const auto& [owner, w] : watches_) {
        if (w.settled && GroupOf(w.piece) == group) out.push_back(&w.piece);
    }
    return out;
}

}  // namespace sw
