#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

#include "frontend/desktop/quad_batch.hpp"

namespace sw {

class FontAtlas;
class GlTextures;

/// The front end's own overlays drawn in the look of the game's pages: rounded pictures in
/// nine slices with corners of the pages' size, and centred text in the pages' font with
/// their soft drop shadow. Positions are window pixels (top-left origin); sizes are
/// usually given in units of the pages' 1920 × 1080 layout times `unit()`. Draws through
/// a batch of its own: made only where a GL context is current.
class OverlayCanvas {
  public:
    explicit OverlayCanvas(GlTextures& textures);
    ~OverlayCanvas();
    OverlayCanvas(const OverlayCanvas&) = delete;
    OverlayCanvas& operator=(const OverlayCanvas&) = delete;

    /// Starts drawing over a window of `window` pixels.
    void Begin(glm::ivec2 window);
    /// Draws what is pending.
    void End();
    /// Pixels per unit of the pages' layout on this window, as the pages' canvases scale.
    float unit() const { return unit_; }

    void Rect(glm::vec2 min, glm::vec2 max, glm::vec4 color);
    /// UI picture `picture` over `min`..`max`, tinted: a rounded one in nine slices, any
    /// other stretched whole. Only what lies left of `clipRight` is drawn (a bar's fill).
    void Picture(const std::string& picture, glm::vec2 min, glm::vec2 max, glm::vec4 color,
                 float clipRight = 1e9f);
    /// `text` centred on `centre`, `pixelSize` high, shrunk to `maxWidth` when it is wider.
    void Text(const std::string& text, glm::vec2 centre, float pixelSize, glm::vec4 color,
              float maxWidth = 1e9f);

  private:
    const FontAtlas& Font();

    GlTextures& textures_;
    QuadBatch batch_;
    std::unique_ptr<FontAtlas> font_;
    float unit_ = 1.0f;
};

}  // namespace sw
