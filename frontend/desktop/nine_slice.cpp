/*
 * Cuts a rectangle into up to nine quads whose corners keep one pixel size while the rest
 * stretches, trimming positions and uvs together against a clip rectangle.
 */
#include "frontend/desktop/nine_slice.hpp"

#include <algorithm>

namespace sw {

NineSlice NineSlice::Make(glm::vec2 min, glm::vec2 max, float border, float corner,
                          glm::vec2 clipMin, glm::vec2 clipMax) {
    NineSlice out;
    const glm::vec2 size = max - min;
    // Half the shorter side is the limit, so opposite corners never overlap: on 40 by 10 pixels a
    // corner of 26 becomes 5. An empty rectangle gives zero or less and returns no quads.
    corner = std::min({corner, size.x * 0.5f, size.y * 0.5f});
    if (corner <= 0.0f) return out;
    const float xs[4] = {min.x, min.x + corner, max.x - corner, max.x};
    const float ys[4] = {min.y, min.y + corner, max.y - corner, max.y};
    const float us[4] = {0.0f, border, 1.0f - border, 1.0f};
    clipMin = glm::max(clipMin, min);
    clipMax = glm::min(clipMax, max);
    // Where `at` falls in the picture along one axis, within slice `i`.
    auto uvAt = [&](const float* edges, int i, float at) {
        // A cut edge keeps its share of the slice: with a border of 0.25 and a corner of 20,
        // cutting 10 pixels in gives uv 0.125.
        const float span = edges[i + 1] - edges[i];
        const float t = span > 0.0f ? (at - edges[i]) / span : 0.0f;
        return us[i] + (us[i + 1] - us[i]) * t;
    };
    for (int j = 0; j < 3; ++j) {
        const float y0 = std::max(ys[j], clipMin.y), y1 = std::min(ys[j + 1], clipMax.y);
        if (y1 <= y0) continue;
        for (int i = 0; i < 3; ++i) {
            const float x0 = std::max(xs[i], clipMin.x), x1 = std::min(xs[i + 1], clipMax.x);
            if (x1 <= x0) continue;
            out.quads[out.count++] = {{x0, y0},
                                      {x1, y1},
                                      {uvAt(xs, i, x0), uvAt(ys, j, y0)},
                                      {uvAt(xs, i, x1), uvAt(ys, j, y1)},
                                      i == 1 && j == 1};
        }
    }
    return out;
}

}  // namespace sw
