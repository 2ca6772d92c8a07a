/*
 * Feeds short strings to the markup, colour and UTF-8 parsers and frame times to a statistics
 * window, and compares the results with values worked out by hand. The markup tests look at the
 * runs in text order, where each run carries its own bold flag, colour and size scale. No test
 * shares state with another beyond the constant base colour.
 */
#include <gtest/gtest.h>

#include "frontend/desktop/font_atlas.hpp"
#include "frontend/desktop/frame_stats.hpp"
#include "frontend/desktop/text_markup.hpp"

namespace sw {
namespace {

const glm::vec4 kWhite(1.0f);

TEST(TextMarkup, TagsSplitRunsWithTheirStyles) {
    const auto runs =
        ParseMarkup("Get <b>500</b> <color=#FFCC00>coins</color> <size=50%>now</size>", kWhite, 40);
    // The spaces between closing and opening tags are runs of their own: "Get ", "500", " ",
    // "coins", " ", "now".
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_EQ(runs[0].text, "Get ");
    EXPECT_TRUE(runs[1].bold);
    EXPECT_EQ(runs[1].text, "500");
    EXPECT_FALSE(runs[2].bold);
    EXPECT_EQ(runs[3].text, "coins");
    // The green byte CC is 204, and 204 / 255 = 0.8.
    EXPECT_NEAR(runs[3].color.y, 0.8f, 1e-3f);
    EXPECT_EQ(runs[5].text, "now");
    EXPECT_FLOAT_EQ(runs[5].sizeScale, 0.5f);
}

TEST(TextMarkup, NestedTagsAndAbsoluteSizes) {
    const auto runs = ParseMarkup("<color=red><b>A</b>B</color><size=20>C</size>", kWhite, 40);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_TRUE(runs[0].bold);
    EXPECT_EQ(runs[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_FALSE(runs[1].bold);
    EXPECT_EQ(runs[1].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(runs[2].color, kWhite);
    // An absolute size is divided by the base size passed in, so 20 / 40 = 0.5.
    EXPECT_FLOAT_EQ(runs[2].sizeScale, 0.5f);
}

TEST(TextMarkup, UnknownAndStrayTagsStayVisible) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"a <wave>b", "a <wave>b"},
        {"a </b> b", "a </b> b"},
        {"<color=#12>x</color>", "<color=#12>x</color>"},
        {"1 < 2", "1 < 2"},
    };
    for (const auto& c : cases) {
        std::string joined;
        // Joining the runs leaves the parser free to split around a tag it rejects; only the
        // visible text is fixed here.
        for (const auto& r : ParseMarkup(c.text, kWhite, 30)) joined += r.text;
        EXPECT_EQ(joined, c.shown) << c.text;
    }
}

TEST(TextMarkup, ColoursInEveryWrittenForm) {
    glm::vec4 c;
    ASSERT_TRUE(ParseColor("#F00", c));
    EXPECT_EQ(c, glm::vec4(1, 0, 0, 1));
    ASSERT_TRUE(ParseColor("#00FF0080", c));
    EXPECT_NEAR(c.w, 128 / 255.0f, 1e-6f);
    EXPECT_FALSE(ParseColor("#GG0000", c));
    EXPECT_FALSE(ParseColor("teal-ish", c));
}

TEST(Utf8, DecodesAndReplacesBrokenBytes) {
    EXPECT_EQ(DecodeUtf8("A\xC3\xA9"), (std::vector<std::uint32_t>{'A', 0xE9}));
    EXPECT_EQ(DecodeUtf8("\xE2\x82\xAC"), (std::vector<std::uint32_t>{0x20AC}));
    EXPECT_EQ(DecodeUtf8("\xC3"), (std::vector<std::uint32_t>{0xFFFD}));
    // The broken lead byte becomes one replacement character and must not swallow the valid x
    // after it.
    EXPECT_EQ(DecodeUtf8("\xC3x"), (std::vector<std::uint32_t>{0xFFFD, 'x'}));
}

TEST(FrameStats, QuantilesByNearestRankOverTheKeptWindow) {
    FrameStats stats(100);
    for (int i = 1; i <= 100; ++i) stats.Add(i / 1000.0);
    EXPECT_DOUBLE_EQ(stats.Quantile(0.5), 0.050);
    EXPECT_DOUBLE_EQ(stats.Quantile(0.99), 0.099);
    EXPECT_DOUBLE_EQ(stats.last(), 0.100);
    stats.Add(1.0);  // pushes out the oldest
    EXPECT_EQ(stats.count(), 100u);
    EXPECT_DOUBLE_EQ(stats.Quantile(1.0), 1.0);
    EXPECT_DOUBLE_EQ(stats.last(), 1.0);
    // The window now holds 0.002 to 0.100 and 1.0, so a smallest value of 0.002 shows that 0.001
    // was dropped.
    EXPECT_DOUBLE_EQ(stats.Quantile(0.0), 0.002);
}

}  // namespace
}  // namespace sw
