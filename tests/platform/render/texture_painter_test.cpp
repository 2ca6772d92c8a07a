#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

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
    for (const char* n :
         {"Panel", "Button", "Btn_Circle", "SteeringWheel", "Arrow_Left", "Pedal", "CoinIcon",
          "Icon_Pause", "Icon_Sound", "Icon_Music", "Lock", "Open", "Star_Empty", "FocusRing"}) {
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

// Rows of the picture across the stretched middle band, and columns down it, are all the
// same, so drawing it in nine slices at any size shows the same corners and edges; a
// corner too round for its slice would be smeared along the edges instead.
TEST(TexturePainter, SlicedPicturesKeepTheirCornersInsideTheSlice) {
    for (const char* n : {"Panel", "Button", "Bar", "Quality_Dim", "Toggle_Chosen", "FocusRing",
                          "FocusGlow", "Level_Current", "WorldInfo"}) {
        SCOPED_TRACE(n);
        const float border = TexturePainter::SliceBorder(n);
        ASSERT_GT(border, 0.0f);
        Texture t = TexturePainter::PaintPicture(n);
        const int from = static_cast<int>(std::ceil(border * t.width()));
        const int to = t.width() - from;
        ASSERT_LT(from, to);
        for (int y = 0; y < t.height(); ++y)
            for (int x = from; x < to; ++x)
                ASSERT_EQ(t.Pixel(x, y), t.Pixel(from, y)) << x << "," << y;
        // Down the middle only the shape must hold still: buttons are lit from above.
        for (int x = 0; x < t.width(); ++x)
            for (int y = from; y < to; ++y)
                ASSERT_EQ(t.Pixel(x, y).w, t.Pixel(x, from).w) << x << "," << y;
        EXPECT_LT(t.Pixel(0, 0).w, 0.05f);  // the corner is round
        // The middle is the one flat colour a renderer fills it with unread.
        const glm::vec4 middle = TexturePainter::SliceCentre(n);
        for (int y = from; y < to; ++y)
            for (int x = from; x < to; ++x)
                ASSERT_LT(glm::length(t.Pixel(x, y) - middle), 0.01f) << x << "," << y;
    }
    EXPECT_EQ(TexturePainter::SliceCentre("CoinIcon"), glm::vec4(-1.0f));
    // Icons and the coin are drawn whole: sliced, a circle would turn into a rounded box.
    for (const char* n :
         {"CoinIcon", "Icon_Pause", "Icon_Sound", "Lock", "Star_Empty", "Btn_Circle", "World03"})
        EXPECT_EQ(TexturePainter::SliceBorder(n), 0.0f) << n;
}

// The world map's cards are pictures of their worlds: drawn whole in their own colours, each
// unlike the others, with the world's sky overhead and round corners like the other cards.
TEST(TexturePainter, WorldCardsShowTheirOwnWorld) {
    std::vector<glm::vec4> averages;
    for (int world = 1; world <= 5; ++world) {
        const std::string name = "World0" + std::to_string(world);
        SCOPED_TRACE(name);
        Texture card = TexturePainter::PaintPicture(name);
        EXPECT_EQ(TexturePainter::SliceBorder(name), 0.0f);
        EXPECT_LT(card.Pixel(0, 0).w, 0.05f);
        EXPECT_GT(card.Pixel(card.width() / 2, card.height() / 2).w, 0.99f);
        const WorldPalette& palette = TexturePainter::Palette(static_cast<WorldTheme>(world));
        // Most of the top left is open sky (a night sky has a few stars in it).
        std::vector<float> fromSky;
        for (int y = card.height() / 32; y < card.height() / 16; ++y)
            for (int x = card.width() / 12; x < card.width() / 4; ++x)
                fromSky.push_back(glm::length(glm::vec3(card.Pixel(x, y)) - palette.skyTop));
        std::nth_element(fromSky.begin(), fromSky.begin() + fromSky.size() / 2, fromSky.end());
        EXPECT_LT(fromSky[fromSky.size() / 2], 0.1f);
        for (const glm::vec4& other : averages) EXPECT_GT(Distance(card.Average(), other), 0.05f);
        averages.push_back(card.Average());
    }
}

TEST(TexturePainter, IconsAreTheirOwnShapes) {
    // The coin is drawn untinted, so it must carry its gold itself.
    Texture coin = TexturePainter::PaintPicture("CoinIcon");
    glm::vec4 sum(0.0f);
    for (int y = 0; y < coin.height(); ++y)
        for (int x = 0; x < coin.width(); ++x)
            if (coin.Pixel(x, y).w > 0.99f) sum += coin.Pixel(x, y);
    const glm::vec3 gold = glm::vec3(sum) / sum.w;
    EXPECT_GT(gold.x, 0.8f);
    EXPECT_LT(gold.z, 0.4f);
    // Pictures that stand for different things differ where it matters.
    auto covered = [](const Texture& t, int x, int y) { return t.Pixel(x, y).w > 0.5f; };
    Texture lock = TexturePainter::PaintPicture("Lock"),
            open = TexturePainter::PaintPicture("Open");
    Texture star = TexturePainter::PaintPicture("Star"),
            empty = TexturePainter::PaintPicture("Star_Empty");
    Texture pause = TexturePainter::PaintPicture("Icon_Pause");
    const int c = lock.width() / 2;
    EXPECT_TRUE(covered(lock, c * 6 / 10, c * 3 / 2));        // the body at the bottom
    EXPECT_TRUE(covered(lock, c * 66 / 100, c * 84 / 100));   // the shackle's leg reaches it
    EXPECT_FALSE(covered(open, c * 66 / 100, c * 84 / 100));  // swung free on an open lock
    EXPECT_TRUE(covered(star, c, c));
    EXPECT_FALSE(covered(empty, c, c));  // an empty star is an outline
    EXPECT_FALSE(covered(pause, c, c));  // the gap between the two bars
    EXPECT_TRUE(covered(pause, c * 7 / 10, c));
}

TEST(Texture, NamedTexturesArePaintedOnceAndShared) {
    Engine engine;
    auto a = Texture::Named(engine, "Obstucles_v01");
    auto b = Texture::Named(engine, "Obstucles_v01");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->width(), 128);
    EXPECT_THROW(Texture("Bad", 0, 4), std::invalid_argument);
}

TEST(Texture, APaintedTextureFillsItsPixelsOnFirstUseOnly) {
    int calls = 0;
    Texture t("Later", 4, 2, [&calls](float u, float v, int x, int y) {
        ++calls;
        EXPECT_FLOAT_EQ(u, (x + 0.5f) / 4);
        EXPECT_FLOAT_EQ(v, (y + 0.5f) / 2);
        return glm::vec4(x / 3.0f, y, 0.0f, 1.0f);
    });
    EXPECT_EQ(t.width(), 4);
    EXPECT_EQ(t.height(), 2);
    EXPECT_FALSE(t.painted());
    EXPECT_EQ(calls, 0);
    const std::uint64_t revision = t.revision();

    EXPECT_EQ(t.Pixel(3, 1), glm::vec4(1, 1, 0, 1));
    EXPECT_EQ(calls, 8);
    EXPECT_EQ(t.revision(), revision) << "the picture was always going to look like that";
    EXPECT_EQ(t.pixels().size(), 4u * 2 * 4);
    EXPECT_EQ(calls, 8);
}

TEST(Texture, ChangingAnUnpaintedTextureKeepsTheRestOfItsPicture) {
    auto paint = [](float, float, int, int) { return glm::vec4(0, 0, 1, 1); };
    Texture t("Edit", 2, 2, paint);
    t.SetPixel(0, 0, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(t.Pixel(0, 0), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(t.Pixel(1, 1), glm::vec4(0, 0, 1, 1)) << "painted before the change";

    Texture raw("Raw", 2, 2, paint);
    raw.pixels()[0] = 0;
    EXPECT_EQ(raw.Pixel(0, 0), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(raw.Pixel(1, 0), glm::vec4(0, 0, 1, 1));

    // A copy taken before painting paints the same picture on its own.
    Texture original("Copy", 2, 2, paint);
    Texture copy = original;
    EXPECT_EQ(copy.pixels(), original.pixels());
}

TEST(Texture, APainterThatThrowsLeavesAWhitePictureOfItsSize) {
    int calls = 0;
    Texture t("Broken", 3, 3, [&calls](float, float, int x, int) -> glm::vec4 {
        ++calls;
        if (x == 1) throw std::runtime_error("no paint");
        return glm::vec4(0, 0, 0, 1);
    });
    EXPECT_THROW(t.Pixel(0, 0), std::runtime_error);
    EXPECT_EQ(t.pixels().size(), 3u * 3 * 4) << "every reader can still index it";
    EXPECT_EQ(t.Pixel(2, 2), glm::vec4(1)) << "never reached: white";
    EXPECT_EQ(calls, 2) << "not painted again on every read";
}

TEST(Texture, NamedTexturesWaitUntilTheirPixelsAreWanted) {
    Engine engine;
    auto road = Texture::Named(engine, "Path_02");
    EXPECT_FALSE(road->painted());
    EXPECT_EQ(road->width(), 256);
    EXPECT_EQ(road->pixels(), TexturePainter::Paint("Path_02").pixels());
    EXPECT_TRUE(road->painted());
}

}  // namespace
}  // namespace sw
