/*
 * Runs ParseWindowSize over a table of accepted and refused texts; the separator must be a
 * lower-case x, and 32x32 is refused although it is well formed.
 */
#include <gtest/gtest.h>

#include "frontend/desktop/desktop_options.hpp"

namespace sw {
namespace {

TEST(DesktopOptions, WindowSizeReadsWidthByHeight) {
    const struct {
        const char* text;
        bool ok;
        int w, h;
    } cases[] = {
        {"1280x720", true, 1280, 720}, {"1920x1080", true, 1920, 1080}, {"800X600", false, 0, 0},
        {"1280", false, 0, 0},         {"32x32", false, 0, 0},          {"1280x720x", false, 0, 0},
        {"-5x100", false, 0, 0},
    };
    for (const auto& c : cases) {
        int w = 0, h = 0;
        EXPECT_EQ(ParseWindowSize(c.text, w, h), c.ok) << c.text;
        // The sizes are compared only for accepted texts; refused rows hold placeholder zeros.
        if (c.ok) {
            EXPECT_EQ(w, c.w);
            EXPECT_EQ(h, c.h);
        }
    }
}

}  // namespace
}  // namespace sw
