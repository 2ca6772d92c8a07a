#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/render/texture.hpp"
#include "platform/render/texture_painter.hpp"

namespace sw {
namespace {

float Distance(glm::vec4 a, glm::vec4 b) {
    return glm::length(glm::vec3(a) - glm::vec3(b));
}

TEST(TexturePainter, ThemeComesFromTheName) {
    struct Case {
        const char* name;
        WorldTheme theme;
    } cases[] = {
        {"Path_01", WorldTheme::Forest},
        {"Path_02", WorldTheme::Desert},
        {"Obstucles_03", WorldTheme::Snow},
        {"ChackPoint_v04", WorldTheme::SciFi},
        {"Theme05/Entrance_v01", WorldTheme::ComingSoon},
        {"World02_Sky", WorldTheme::Desert},
        {"SnowGround", WorldTheme::Snow},
        {"Entrance_v01", WorldTheme::Forest},
        {"Crate", WorldTheme::Forest},
    };
    for (const auto& c : cases) EXPECT_EQ(TexturePainter::ThemeOf(c.name), c.theme) << c.name;
}

TEST(TexturePainter, SameNameSamePixelsAndEachWorldItsOwnRoad) {
    EXPECT_EQ(TexturePainter::Paint("Path_01").pixels(), TexturePainter::Paint("Path_01").pixels());
    std::vector<glm::vec4> roads;
    for (int world = 1; world <= 5; ++world) {
        roads.push_back(TexturePainter::Paint("Path_0" + std::to_string(world)).Average());
    }
    for (size_t a = 0; a < roads.size(); ++a) {
        for (size_t b = a + 1; b < roads.size(); ++b) {
            EXPECT_GT(Distance(roads[a], roads[b]), 0.05f)
                << "worlds " << a + 1 << " and " << b + 1;
        }
    }
}

TEST(TexturePainter, TrackTexturesOfOneWorldDifferFromEachOther) {
    const char* names[] = {"Path_01", "Entrance_v01", "ChackPoint_v01", "Obstucles_v01", "Sky_01"};
    std::vector<glm::vec4> averages;
    for (const char* n : names) averages.push_back(TexturePainter::Paint(n).Average());
    for (size_t a = 0; a < averages.size(); ++a) {
        for (size_t b = a + 1; b < averages.size(); ++b) {
            EXPECT_GT(Distance(averages[a], averages[b]), 0.03f) << names[a] << " vs " << names[b];
        }
    }
}

TEST(TexturePainter, SkyRunsFromZenithToHorizonColour) {
    Texture sky = TexturePainter::Paint("Sky_04");
    const WorldPalette& p = TexturePainter::Palette(WorldTheme::SciFi);
    EXPECT_LT(Distance(sky.Pixel(0, 0), glm::vec4(p.skyTop, 1)), 0.05f);
    EXPECT_LT(Distance(sky.Pixel(0, sky.height() - 1), glm::vec4(p.skyHorizon, 1)), 0.05f);
}

TEST(TexturePainter, PicturesAreWhiteShapesWithClearCorners) {
    for (const char* n : {"Panel", "Btn_Circle", "SteeringWheel", "Arrow_Left"}) {
        Texture t = TexturePainter::PaintPicture(n);
        EXPECT_LT(t.Pixel(0, 0).w, 0.1f) << n;  // corners see through
        float maxAlpha = 0;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) maxAlpha = std::max(maxAlpha, t.Pixel(x, y).w);
        EXPECT_GT(maxAlpha, 0.9f) << n;
    }
    // A left arrow is the right arrow mirrored.
    Texture l = TexturePainter::PaintPicture("Arrow_Left"),
            r = TexturePainter::PaintPicture("Arrow_Right");
    int differing = 0;
    for (int y = 0; y < l.height(); ++y) {
        for (int x = 0; x < l.width(); ++x) {
            ASSERT_EQ(l.Pixel(x, y), r.Pixel(l.width() - 1 - x, y));
            differing += l.Pixel(x, y) != r.Pixel(x, y);
        }
    }
    EXPECT_GT(differing, 500);
}

TEST(Texture, NamedTexturesArePaintedOnceAndShared) {
    Engine engine;
    auto a = Texture::Named(engine, "Obstucles_v01");
    auto b = Texture::Named(engine, "Obstucles_v01");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->width(), 128);
    EXPECT_THROW(Texture("Bad", 0, 4), std::invalid_argument);
}

}  // namespace
}  // namespace sw
