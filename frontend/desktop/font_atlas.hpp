#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sw {

/// A glyph placed for drawing: the quad in pixels (y down), its atlas texture and UVs.
struct PlacedGlyph {
    glm::vec2 min, max;  ///< pixels
    glm::vec2 uvMin, uvMax;
    unsigned texture = 0;
};

/// One TrueType font (Latin-1) baked into textures at two sizes, each drawn text taken
/// from the bake nearest above its pixel size (see BakeFor), so it is crisp from small
/// print to big titles. Needs a current GL context. Throws std::runtime_error naming the
/// file when the font cannot be read.
class FontAtlas {
  public:
    /// Bakes the font file at `path`.
    explicit FontAtlas(const std::string& path);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    /// The small bake's texture, baked with the font.
    unsigned texture() const { return texture_; }
    /// Advance width of `text` (UTF-8) at `pixelSize`, pixels.
    float Measure(const std::string& text, float pixelSize) const;
    /// Distance from the baseline to the top of capitals and to the bottom of descenders
    /// at `pixelSize`, pixels (both positive).
    float Ascent(float pixelSize) const { return ascent_ * pixelSize; }
    float Descent(float pixelSize) const { return descent_ * pixelSize; }
    /// Places the glyphs of `text` with the baseline starting at `pen` (pixels, y down);
    /// moves the pen past it. Each glyph names the texture it comes from.
    void Place(const std::string& text, float pixelSize, glm::vec2& pen,
               std::vector<PlacedGlyph>& out) const;

    /// The font file for a font name ("DejaVuSans", "DejaVuSans-Bold", ...) in the system's
    /// DejaVu folder; DejaVuSans when there is no such file.
    static std::string PathFor(const std::string& fontName, bool bold);
    /// Which bake (0 small, 1 large) draws text of `pixelSize`.
    static int BakeFor(float pixelSize);
    /// The pixel size bake `bake` was made at.
    static float BakeSize(int bake);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    unsigned texture_ = 0;
    float ascent_ = 0.8f;  // per pixel of size
    float descent_ = 0.2f;
};

/// The code points of UTF-8 `text`; broken sequences become U+FFFD.
std::vector<std::uint32_t> DecodeUtf8(const std::string& text);

}  // namespace sw
