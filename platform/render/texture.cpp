/*
 * Holds RGBA pixels that are either white from the start or painted on demand. A texture made with
 * a painter keeps its buffer empty until a pixel accessor or the average needs it; each of those
 * checks for a waiting painter first and runs it once over the whole picture. Even const reads can
 * therefore write to the mutable buffer. Named textures are shared through the engine's resources.
 */
#include "platform/render/texture.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/core/engine.hpp"
#include "platform/render/texture_painter.hpp"

namespace sw {
namespace {

std::uint8_t ToByte(float v) {
    // Adding a half before the cast rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128. Clamping
    // first keeps the result within a byte.
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

Texture::Texture(std::string name, int width, int height)
    : name_(std::move(name)), width_(width), height_(height) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("texture \"" + name_ + "\": size " + std::to_string(width) +
                                    "x" + std::to_string(height) + " is not positive");
    }
    pixels_.assign(static_cast<std::size_t>(width) * height * 4, 255);
}

Texture::Texture(std::string name, int width, int height, Painter paint)
    : name_(std::move(name)), width_(width), height_(height), paint_(std::move(paint)) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("texture \"" + name_ + "\": size " + std::to_string(width) +
                                    "x" + std::to_string(height) + " is not positive");
    }
    // An empty painter would never trigger a later fill, so the white buffer is made here.
    if (!paint_) pixels_.assign(static_cast<std::size_t>(width) * height * 4, 255);
}

void Texture::PaintNow() const {
    // Taken out first, so a painter that throws is not run again on every read; the
    // white fill keeps the size every reader indexes by.
    Painter paint = std::move(paint_);
    // A moved-from std::function may still hold a target, so it is cleared explicitly; painted()
    // and the accessors test it.
    paint_ = nullptr;
    pixels_.assign(static_cast<std::size_t>(width_) * height_ * 4, 255);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // The half-pixel offset samples centres: in a picture 256 wide, column 0 gets u = 0.5
            // / 256, and u never reaches 0 or 1.
            Store((static_cast<std::size_t>(y) * width_ + x) * 4,
                  paint((x + 0.5f) / width_, (y + 0.5f) / height_, x, y));
        }
    }
}

void Texture::Store(std::size_t index, glm::vec4 color) const {
    std::uint8_t* p = &pixels_[index];
    p[0] = ToByte(color.x);
    p[1] = ToByte(color.y);
    p[2] = ToByte(color.z);
    p[3] = ToByte(color.w);
}

const std::vector<std::uint8_t>& Texture::pixels() const {
    if (paint_) PaintNow();
    return pixels_;
}

std::vector<std::uint8_t>& Texture::pixels() {
    if (paint_) PaintNow();
    return pixels_;
}

glm::vec4 Texture::Pixel(int x, int y) const {
    if (paint_) PaintNow();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

void Texture::SetPixel(int x, int y, glm::vec4 color) {
    if (paint_) PaintNow();
    // A write outside the picture is dropped, whereas a read there is clamped to the edge.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Store((static_cast<std::size_t>(y) * width_ + x) * 4, color);
}

glm::vec4 Texture::Average() const {
    if (paint_) PaintNow();
    // Alpha is averaged as a channel of its own and does not weight the colours.
    glm::dvec4 sum(0.0);
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        sum += glm::dvec4(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]);
    }
    const double count = static_cast<double>(pixels_.size() / 4);
    return glm::vec4(sum / (count * 255.0));
}

std::shared_ptr<Texture> Texture::Named(Engine& engine, const std::string& name) {
    if (auto found = engine.resources().Get<Texture>(name)) return found;
    // This stores the painter, not finished pixels; later calls with the same name find this same
    // texture.
    auto painted = std::make_shared<Texture>(TexturePainter::Paint(name));
    engine.resources().Add<Texture>(name, painted);
    return painted;
}

}  // namespace sw
