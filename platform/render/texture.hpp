#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sw {

class Engine;

/// A picture in memory: RGBA, 8 bits a channel, rows from the top. The game names its
/// textures ("Path_01", "Sky_03"); none of them is a file: each is painted from its name
/// by the TexturePainter the first time it is asked for.
class Texture {
  public:
    Texture(std::string name, int width, int height);

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    /// width × height × 4 bytes, row-major from the top row.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::vector<std::uint8_t>& pixels() { return pixels_; }

    /// The pixel at column x, row y (clamped to the picture), r, g, b, a in 0..1.
    glm::vec4 Pixel(int x, int y) const;
    /// Sets the pixel at column x, row y; colours outside 0..1 are clamped.
    void SetPixel(int x, int y, glm::vec4 color);
    /// The average colour of every pixel, 0..1.
    glm::vec4 Average() const;
    /// Bumped by every change, so a renderer knows when to upload it again.
    std::uint64_t revision() const { return revision_; }
    void Touch() { ++revision_; }

    /// The engine's texture named `name`, painted from its name on first use.
    static std::shared_ptr<Texture> Named(Engine& engine, const std::string& name);

  private:
    std::string name_;
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t revision_ = 1;
};

}  // namespace sw
