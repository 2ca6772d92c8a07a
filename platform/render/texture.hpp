#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sw {

class Engine;

/// A picture in memory: RGBA, 8 bits a channel, rows from the top. The game names its
/// textures ("Path_01", "Sky_03"); none of them is a file: each is painted from its name
/// by the TexturePainter the first time it is asked for. A painted texture knows its size
/// at once and fills its pixels the first time anything reads or changes them, so a run
/// that never draws never pays for them. Like the scene, a texture belongs to one thread.
class Texture {
  public:
    /// The colour of the pixel at column x, row y, given its centre (u, v) in 0..1.
    using Painter = std::function<glm::vec4(float u, float v, int x, int y)>;

    /// A white picture of width × height pixels. Throws std::invalid_argument naming the
    /// texture for a size that is not positive.
    Texture(std::string name, int width, int height);
    /// A picture of width × height pixels that `paint` fills when its pixels are first
    /// used; `paint` must not refer to anything that may be gone by then. Same size rule.
    Texture(std::string name, int width, int height, Painter paint);

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    /// width × height × 4 bytes, row-major from the top row.
    const std::vector<std::uint8_t>& pixels() const;
    std::vector<std::uint8_t>& pixels();
    /// True once the pixels exist (always, for a white picture).
    bool painted() const { return !paint_; }

    /// The pixel at column x, row y (clamped to the picture), r, g, b, a in 0..1.
    glm::vec4 Pixel(int x, int y) const;
    /// Sets the pixel at column x, row y; colours outside 0..1 are clamped.
    void SetPixel(int x, int y, glm::vec4 color);
    /// The average colour of every pixel, 0..1.
    glm::vec4 Average() const;
    /// Bumped by every change, so a renderer knows when to upload it again. Painting on
    /// first use is not a change: the picture was always going to look like that.
    std::uint64_t revision() const { return revision_; }
    void Touch() { ++revision_; }

    /// The engine's texture named `name`, painted from its name on first use.
    static std::shared_ptr<Texture> Named(Engine& engine, const std::string& name);

  private:
    void PaintNow() const;
    void Store(std::size_t index, glm::vec4 color) const;

    std::string name_;
    int width_;
    int height_;
    mutable std::vector<std::uint8_t> pixels_;
    mutable Painter paint_;  // set until the pixels are filled
    std::uint64_t revision_ = 1;
};

}  // namespace sw
