/*
 * Turns rectangles, pictures and centred text into tinted quads in one batch, sized for the
 * current window. Begin sets the window scale and opens the batch, the drawing calls append to it
 * in paint order, and End flushes what is left. Pictures with a slice border pass through
 * NineSlice with corners scaled by the unit from Begin, so that call must come first.
 */
#include "frontend/desktop/overlay_canvas.hpp"

#include <algorithm>

#include "frontend/desktop/font_atlas.hpp"
#include "frontend/desktop/gl_textures.hpp"
#include "frontend/desktop/nine_slice.hpp"
#include "platform/render/texture_painter.hpp"

namespace sw {
namespace {

// The pages' canvases: their layout size, and their rounded corners in its units.
constexpr glm::vec2 kReference{1920.0f, 1080.0f};
constexpr float kCornerUnits = 26.0f;

}  // namespace

OverlayCanvas::OverlayCanvas(GlTextures& textures) : textures_(textures) {}

// Defined here, where FontAtlas is a complete type: the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
OverlayCanvas::~OverlayCanvas() = default;

void OverlayCanvas::Begin(glm::ivec2 window) {
    const glm::vec2 w = glm::max(glm::vec2(window), glm::vec2(1.0f));
    // The tighter axis decides, so the whole layout fits: a 960 by 1080 window gives min(0.5, 1) =
    // 0.5.
    unit_ = std::min(w.x / kReference.x, w.y / kReference.y);
    batch_.Begin(window);
}

void OverlayCanvas::End() {
    batch_.Flush();
}

void OverlayCanvas::Rect(glm::vec2 min, glm::vec2 max, glm::vec4 color) {
    batch_.Add(textures_.white(), min, max, {0, 0}, {1, 1}, color);
}

void OverlayCanvas::Picture(const std::string& picture, glm::vec2 min, glm::vec2 max,
                            glm::vec4 color, float clipRight) {
    const unsigned texture = textures_.Picture(picture);
    const float border = TexturePainter::SliceBorder(picture);
    if (border <= 0.0f) {
        batch_.Add(texture, min, max, {0, 0}, {1, 1}, color);
        return;
    }
    const NineSlice slices = NineSlice::Make(min, max, border, kCornerUnits * unit_,
                                             glm::vec2(-1e9f), glm::vec2(clipRight, 1e9f));
    // The middle is one flat colour: filled plain, as the pages fill it.
    const glm::vec4 middle = TexturePainter::SliceCentre(picture);
    // The middle goes first on its own, so the white texture does not split the picture's other
    // slices into two batches.
    for (int i = 0; i < slices.count; ++i) {
        const SliceQuad& q = slices.quads[static_cast<size_t>(i)];
        if (q.middle && middle.w > 0.0f) Rect(q.min, q.max, color * middle);
    }
    for (int i = 0; i < slices.count; ++i) {
        const SliceQuad& q = slices.quads[static_cast<size_t>(i)];
        if (!q.middle) batch_.Add(texture, q.min, q.max, q.uvMin, q.uvMax, color);
    }
}

const FontAtlas& OverlayCanvas::Font() {
    if (!font_) font_ = std::make_unique<FontAtlas>(FontAtlas::PathFor("DejaVuSans", false));
    return *font_;
}

void OverlayCanvas::Text(const std::string& text, glm::vec2 centre, float pixelSize,
                         glm::vec4 color, float maxWidth) {
    const FontAtlas& font = Font();
    float size = pixelSize;
    // Takes width to grow in proportion to size: text 200 pixels wide at size 20 with a limit of
    // 150 becomes size 15.
    if (const float width = font.Measure(text, size); width > maxWidth && width > 0.0f)
        size *= maxWidth / width;
    // Centred on the capitals' height, so a label sits in the middle of its button.
    glm::vec2 pen(centre.x - font.Measure(text, size) * 0.5f, centre.y + font.Ascent(size) * 0.5f);
    std::vector<PlacedGlyph> placed;
    font.Place(text, size, pen, placed);
    // Light text gets the pages' soft shadow, so it reads on a bright picture too.
    const float light = 0.3f * color.x + 0.59f * color.y + 0.11f * color.z;
    if (light >= 0.45f) {
        const glm::vec2 drop(0.0f, std::max(1.0f, size * 0.06f));
        // All shadows go in before the letters themselves, so no shadow darkens a neighbouring
        // glyph.
        for (const PlacedGlyph& g : placed)
            batch_.Add(g.texture, g.min + drop, g.max + drop, g.uvMin, g.uvMax,
                       {0.0f, 0.0f, 0.05f, 0.5f * color.w});
    }
    for (const PlacedGlyph& g : placed)
        batch_.Add(g.texture, g.min, g.max, g.uvMin, g.uvMax, color);
}

}  // namespace sw
