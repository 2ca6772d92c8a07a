#include "frontend/desktop/font_atlas.hpp"

#include <gtest/gtest.h>

namespace sw {
namespace {

// Glyphs blur once they are drawn much larger than they were baked; body text must come
// from the small bake, which is made with the font, so the large one is only made for
// screens with big titles.
TEST(FontAtlas, EverySizeComesFromABakeItIsNotMagnifiedFarPast) {
    struct Case {
        float pixelSize;
        int bake;
    };
    const Case cases[] = {{6.0f, 0},  {14.0f, 0},  {24.0f, 0},   {48.0f, 0},   {56.0f, 0},
                          {60.0f, 1}, {72.0f, 1},  {100.0f, 1},  {128.0f, 1},  {150.0f, 1}};
    for (const Case& c : cases) {
        const int bake = FontAtlas::BakeFor(c.pixelSize);
        EXPECT_EQ(bake, c.bake) << c.pixelSize << " px";
    }
    // A label growing in passes through every size on its way: none of them is magnified.
    for (float size = 1.0f; size <= 150.0f; size += 0.5f)
        EXPECT_LE(size / FontAtlas::BakeSize(FontAtlas::BakeFor(size)), 1.2f) << size << " px";
}

}  // namespace
}  // namespace sw
