#include "platform/render/texture.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/core/engine.hpp"
#include "platform/render/texture_painter.hpp"

namespace sw {
namespace {

std::uint8_t ToByte(float v) {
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

glm::vec4 Texture::Pixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

void Texture::SetPixel(int x, int y, glm::vec4 color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(color.x);
    p[1] = ToByte(color.y);
    p[2] = ToByte(color.z);
    p[3] = ToByte(color.w);
}

glm::vec4 Texture::Average() const {
    glm::dvec4 sum(0.0);
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        sum += glm::dvec4(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]);
    }
    const double count = static_cast<double>(pixels_.size() / 4);
    return glm::vec4(sum / (count * 255.0));
}

std::shared_ptr<Texture> Texture::Named(Engine& engine, const std::string& name) {
    if (auto found = engine.resources().Get<Texture>(name)) return found;
    auto painted = std::make_shared<Texture>(TexturePainter::Paint(name));
    engine.resources().Add<Texture>(name, painted);
    return painted;
}

}  // namespace sw
