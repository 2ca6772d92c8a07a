#pragma once

#include <array>
#include <cstdint>

namespace sw {

/// Which of the 32 object layers collide with which. Everything collides by default; a
/// pair of layers that is ignored neither pushes nor reports contacts or trigger overlaps.
class CollisionMatrix {
  public:
    static constexpr int kLayerCount = 32;

    CollisionMatrix() { rows_.fill(0xFFFFFFFFu); }

    /// Stops (or restarts) collisions between layers `a` and `b` (0..31), both ways.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    /// True when layers `a` and `b` do not collide.
    bool IsIgnored(int a, int b) const;
    /// Bit n set: layer `layer` collides with layer n.
    std::uint32_t MaskOf(int layer) const;
    /// Changes since the world was made; the world re-filters pairs when it moves on.
    std::uint32_t revision() const { return revision_; }

  private:
    static bool Valid(int layer) { return layer >= 0 && layer < kLayerCount; }

    std::array<std::uint32_t, kLayerCount> rows_{};
    std::uint32_t revision_ = 0;
};

}  // namespace sw
