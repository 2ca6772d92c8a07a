/*
 * Paints a bar chart into an in-memory RGBA image and hands it to SavePng. WriteParChart derives
 * the image width from the number of bars and the vertical scale from the longest par, then paints
 * grid, axes, bars and labels in that order, since a later fill overwrites an earlier one. Every
 * mark, digits included, ends up as a rectangle in Canvas::Fill, which clips to the image.
 */
#include "apps/stuntway/par_chart.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "frontend/desktop/screenshot.hpp"

namespace sw::app {
namespace {

// 3x5 digits, one row a byte (bit 2 the left column): enough for the scale and level numbers.
const std::uint8_t kDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

// Forest, desert, snow, sci-fi, the fifth world.
const std::uint8_t kWorldColors[5][3] = {
    {60, 150, 60}, {225, 170, 80}, {120, 180, 235}, {190, 70, 220}, {230, 80, 40}};

struct Canvas {
    Screenshot shot;

    // Covers x0 up to but not including x1, and likewise for y, so neighbouring rectangles share
    // no pixels. Clipping to the image keeps the index inside the buffer even for coordinates
    // beyond the edges.
    void Fill(int x0, int y0, int x1, int y1, const std::uint8_t* rgb) {
        for (int y = std::max(0, y0); y < std::min(shot.height, y1); ++y) {
            for (int x = std::max(0, x0); x < std::min(shot.width, x1); ++x) {
                std::uint8_t* p = &shot.rgba[(static_cast<std::size_t>(y) * shot.width + x) * 4];
                p[0] = rgb[0];
                p[1] = rgb[1];
                p[2] = rgb[2];
                p[3] = 255;
            }
        }
    }

    // Takes values of zero or more: each character is used as an index into kDigits, which has no
    // entry for a minus sign. The text starts at x and grows to the right.
    void Number(int value, int x, int y, int pixel, const std::uint8_t* rgb) {
        const std::string text = std::to_string(value);
        for (char c : text) {
            const auto& glyph = kDigits[c - '0'];
            // The mask 4 >> col walks from the left column to the right one: a row of 6 (binary
            // 110) paints the left and middle cells and leaves the right one empty.
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col)
                    if (glyph[row] & (4 >> col))
                        Fill(x + col * pixel, y + row * pixel, x + (col + 1) * pixel,
                             y + (row + 1) * pixel, rgb);
            // Three columns of digit plus one blank, so at pixel size 2 the next digit starts 8
            // pixels further on.
            x += 4 * pixel;
        }
    }
};

}  // namespace

void WriteParChart(const std::vector<ParBar>& bars, const std::string& file) {
    const int barWidth = 16, gap = 4, left = 48, bottom = 36, top = 16, plotHeight = 360;
    const int width = left + static_cast<int>(bars.size()) * (barWidth + gap) + 16;
    Canvas canvas;
    // Three bars need only 48 + 60 + 16 = 124 pixels and so get the minimum of 200.
    canvas.shot.width = std::max(width, 200);
    canvas.shot.height = top + plotHeight + bottom;
    canvas.shot.rgba.assign(static_cast<std::size_t>(canvas.shot.width) * canvas.shot.height * 4,
                            255);
    // Starting at 10 keeps the scale above zero, which the divisions below rely on, even with no
    // bars or none with a par.
    double highest = 10.0;
    for (const ParBar& b : bars) highest = std::max(highest, b.par);
    // Rounded up to a whole grid step: 43.2 gives 50, while exactly 40 stays 40 and its bar
    // reaches the top of the plot.
    const double scale = std::ceil(highest / 10.0) * 10.0;
    const std::uint8_t grid[3] = {220, 220, 220}, ink[3] = {40, 40, 40}, missing[3] = {200, 0, 0};
    const int baseY = top + plotHeight;
    for (int s = 0; s <= static_cast<int>(scale); s += 10) {
        // Image rows grow downwards, hence the subtraction: at scale 50 the 10 s line lies 72
        // pixels above the base, at row 304.
        const int y = baseY - static_cast<int>(s / scale * plotHeight);
        canvas.Fill(left, y, canvas.shot.width - 8, y + 1, grid);
        canvas.Number(s, 6, y - 5, 2, ink);
    }
    canvas.Fill(left - 1, top, left, baseY + 1, ink);
    canvas.Fill(left - 1, baseY, canvas.shot.width - 8, baseY + 1, ink);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const ParBar& b = bars[i];
        const int x = left + gap / 2 + static_cast<int>(i) * (barWidth + gap);
        if (b.par <= 0.0) {
            // No vehicle finished: a red stub says so rather than a bar of nothing.
            canvas.Fill(x, baseY - 6, x + barWidth, baseY, missing);
        } else {
            const int h = static_cast<int>(b.par / scale * plotHeight);
            canvas.Fill(x, baseY - h, x + barWidth, baseY,
                        kWorldColors[std::clamp(b.world, 1, 5) - 1]);
        }
        // The label depends on the level number, not the position; the first bar gets one whatever
        // its level.
        if (b.level % 5 == 0 || i == 0) canvas.Number(b.level, x, baseY + 8, 2, ink);
    }
    SavePng(canvas.shot, file);
}

}  // namespace sw::app
