#pragma once

#include <glm/glm.hpp>

#include <array>

namespace sw {

/// One piece of a picture drawn in nine slices: where it goes (pixels) and what of the
/// picture it shows (uv).
struct SliceQuad {
    glm::vec2 min, max;
    glm::vec2 uvMin, uvMax;
    bool middle = false;  ///< the middle slice, stretched both ways
};

/// The pieces of a rounded picture drawn in nine slices, cut to a clip rectangle.
struct NineSlice {
    std::array<SliceQuad, 9> quads;
    int count = 0;

    /// The picture over `min`..`max` with `border` of its uv at each edge drawn `corner`
    /// pixels wide (less on a rectangle too small for it) and the rest stretched; only
    /// what lies inside `clipMin`..`clipMax` (a partly filled bar) is kept, with the uv
    /// cut at the same place.
    static NineSlice Make(glm::vec2 min, glm::vec2 max, float border, float corner,
                          glm::vec2 clipMin = glm::vec2(-1e9f),
                          glm::vec2 clipMax = glm::vec2(1e9f));
};

}  // namespace sw
