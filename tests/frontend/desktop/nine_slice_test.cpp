/*
 * Tests how a picture is cut into pieces so that its corners keep their size while the middle
 * stretches, and how a partly filled bar is clipped from that shape. Two helpers read the result
 * as a whole: one sums the area, the other looks up the picture coordinate at a pixel. The tests
 * therefore do not depend on the order or number of the pieces.
 */
#include "frontend/desktop/nine_slice.hpp"

#include <gtest/gtest.h>

namespace sw {
namespace {

// Also insists that each piece has width and height, so a middle that shrinks to nothing must be
// left out rather than kept as an empty quad.
float Area(const NineSlice& s) {
    float area = 0.0f;
    for (int i = 0; i < s.count; ++i) {
        const SliceQuad& q = s.quads[static_cast<size_t>(i)];
        EXPECT_GT(q.max.x, q.min.x);
        EXPECT_GT(q.max.y, q.min.y);
        area += (q.max.x - q.min.x) * (q.max.y - q.min.y);
    }
    return area;
}

// The picture's uv at a pixel, read from whichever piece covers it.
glm::vec2 UvAt(const NineSlice& s, glm::vec2 p) {
    // Edges count as inside, so a pixel on a seam is read from the first piece that touches it.
    // That also lets a test sample exactly at the cut.
    for (int i = 0; i < s.count; ++i) {
        const SliceQuad& q = s.quads[static_cast<size_t>(i)];
        if (p.x < q.min.x || p.x > q.max.x || p.y < q.min.y || p.y > q.max.y) continue;
        return q.uvMin + (q.uvMax - q.uvMin) * (p - q.min) / (q.max - q.min);
    }
    ADD_FAILURE() << "nothing covers " << p.x << ", " << p.y;
    return glm::vec2(-1.0f);
}

TEST(NineSlice, CornersKeepTheirSizeWhateverTheShape) {
    const struct {
        const char* shape;
        glm::vec2 size;
        float corner;  // expected on screen
    } kCases[] = {{"wide button", {400, 80}, 20},
                  {"tall panel", {60, 500}, 20},
                  {"thin bar: corners shrink to half its height", {300, 16}, 8},
                  {"exactly two corners wide: no middle", {40, 40}, 20}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.shape);
        const glm::vec2 lo(10, 30);
        // The corner is 0.25 of the picture and 20 px on screen. A bar 16 px high has room for
        // only 16 / 2 = 8 px.
        const NineSlice s = NineSlice::Make(lo, lo + c.size, 0.25f, 20.0f);
        EXPECT_NEAR(Area(s), c.size.x * c.size.y, 0.01f);  // covered once, no gaps
        // The picture's corner slice ends exactly `corner` pixels in from each edge.
        EXPECT_NEAR(UvAt(s, lo + glm::vec2(c.corner - 0.001f)).x, 0.25f, 1e-3f);
        EXPECT_NEAR(UvAt(s, lo + c.size - glm::vec2(c.corner - 0.001f)).y, 0.75f, 1e-3f);
        EXPECT_NEAR(UvAt(s, lo).x, 0.0f, 1e-5f);
        EXPECT_NEAR(UvAt(s, lo + c.size).y, 1.0f, 1e-5f);
    }
}

TEST(NineSlice, AFilledBarIsTheWholeShapeCutAtItsFill) {
    const glm::vec2 lo(0, 0), hi(400, 40);
    // The middle runs from x = 20 to 380 and u from 0.25 to 0.75, so x = 200 gives 0.25 + 180/360
    // × 0.5 = 0.5. In the corners, 10/20 × 0.25 = 0.125 and 0.75 + 10/20 × 0.25 = 0.875.
    const struct {
        const char* fill;
        float cutX;
        float uvAtCut;
    } kCases[] = {{"half: cut in the stretched middle", 200, 0.5f},
                  {"a sliver: cut inside the left corner", 10, 0.125f},
                  {"nearly full: cut inside the right corner", 390, 0.875f}};
    const NineSlice whole = NineSlice::Make(lo, hi, 0.25f, 20.0f);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.fill);
        // The last two arguments bound what is kept; the corners are still laid out from the full
        // lo and hi.
        const NineSlice cut = NineSlice::Make(lo, hi, 0.25f, 20.0f, lo, {c.cutX, hi.y});
        EXPECT_NEAR(Area(cut), c.cutX * 40.0f, 0.01f);
        for (int i = 0; i < cut.count; ++i)
            EXPECT_LE(cut.quads[static_cast<size_t>(i)].max.x, c.cutX);
        // What is kept shows the picture exactly where the whole shape would.
        EXPECT_NEAR(UvAt(cut, {c.cutX, 20}).x, c.uvAtCut, 1e-4f);
        for (float x : {1.0f, c.cutX * 0.5f, c.cutX - 1.0f}) {
            EXPECT_NEAR(UvAt(cut, {x, 5}).x, UvAt(whole, {x, 5}).x, 1e-5f);
            EXPECT_NEAR(UvAt(cut, {x, 5}).y, UvAt(whole, {x, 5}).y, 1e-5f);
        }
    }
    EXPECT_EQ(NineSlice::Make(lo, hi, 0.25f, 20.0f, lo, {0, hi.y}).count, 0);  // empty bar
}

}  // namespace
}  // namespace sw
