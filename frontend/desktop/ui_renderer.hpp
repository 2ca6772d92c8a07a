#pragma once

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frontend/desktop/font_atlas.hpp"
#include "frontend/desktop/quad_batch.hpp"
#include "frontend/desktop/text_markup.hpp"

namespace sw {

class Button;
class Canvas;
class Engine;
class GameObject;
class GlTextures;
class Graphic;
class Text;
struct UiRect;

/// Draws every canvas of the scene over the 3D view: images (colour, alpha, picture,
/// horizontal and vertical fill; rounded pictures in nine slices, so their corners keep
/// one size on any element), plain and styled text (light text over a soft shadow, shrunk
/// when a word would not fit its rectangle), the looks of focused, pressed (sunk) and
/// disabled (greyed, with what is on them) buttons, scroll bar handles, the caret of a
/// focused text input and the keyboard focus.
/// Canvas units map to window pixels by each canvas's scale factor about the window's
/// centre; a canvas's rectangle is the window (see Canvas), so anchored elements keep to
/// its corners and edges on any shape. Reads state only.
class UiRenderer {
  public:
    UiRenderer(Engine& engine, GlTextures& textures);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Draws the canvases into the bound framebuffer of `window` pixels; `realSeconds` times
    /// the caret's blink.
    void Draw(glm::ivec2 window, double realSeconds);
    /// Draws `text` at a pixel position (top-left, y down) for the front end's own overlays.
    void DrawOverlayText(const std::string& text, glm::vec2 topLeft, float pixelSize,
                         glm::vec4 color);
    /// Width in pixels of `text` drawn by DrawOverlayText at `pixelSize`.
    float MeasureOverlayText(const std::string& text, float pixelSize);
    /// Starts and ends a batch of overlay drawing outside Draw.
    void BeginOverlay(glm::ivec2 window) { batch_.Begin(window); }
    void EndOverlay() { batch_.Flush(); }
    /// A plain rectangle in pixels (top-left origin), for overlays.
    void DrawOverlayRect(glm::vec2 min, glm::vec2 max, glm::vec4 color);
    /// UI picture `picture` (see TexturePainter::PaintPicture) in a pixel rectangle
    /// (top-left origin), turned `degrees` clockwise about its centre, for overlays.
    void DrawOverlayPicture(const std::string& picture, glm::vec2 min, glm::vec2 max,
                            glm::vec4 color, float degrees = 0.0f);
    /// Some drawn, fully opaque plain image covers the whole window of `window` pixels (a
    /// page's backdrop), so nothing under the UI can be seen.
    bool CoversWindow(glm::ivec2 window) const;
    /// Bakes font `name` (bold or not) now rather than at its first text.
    void PrepareFont(const std::string& name, bool bold) { Font(name, bold); }
    /// UI quads drawn in the last frame.
    int quadCount() const { return batch_.quadCount(); }

  private:
    struct Mapping {
        float scale = 1.0f;  // pixels per canvas unit
        glm::vec2 reference{1920, 1080};
        glm::vec2 window{1, 1};
        glm::vec2 center{960, 540};  // world point of the canvas's centre
        glm::vec2 nudge{0, 0};       // pixels everything below moves by (a held button)
        bool greyed = false;         // under a button that cannot be pressed
        glm::vec2 ToPixels(glm::vec2 canvasPoint) const;
    };
    struct LaidGlyph {
        PlacedGlyph glyph;
        glm::vec4 color;
    };

    void DrawTree(GameObject& object, const Mapping& map);
    void DrawImage(GameObject& object, const Graphic& graphic, const UiRect& rect,
                   const Mapping& map, bool greyed);
    /// How a picture is drawn in nine slices: the share of its uv at each edge (0: drawn
    /// whole), and its middle slice's flat colour.
    struct Slicing {
        float border = 0.0f;
        glm::vec4 middle{1.0f};
    };
    /// A picture in nine slices: the slicing's border drawn `corner` pixels wide, the rest
    /// stretched; only what lies inside the clip rectangle is drawn.
    void DrawSliced(unsigned texture, glm::vec2 min, glm::vec2 max, const Slicing& slicing,
                    float corner, glm::vec4 color, glm::vec2 clipMin = glm::vec2(-1e9f),
                    glm::vec2 clipMax = glm::vec2(1e9f));
    const Slicing& SlicingOf(const std::string& picture);
    void DrawRuns(const std::vector<TextRun>& runs, const std::string& font, float pixelSize,
                  int alignment, const UiRect& rect, const Mapping& map, glm::vec4 outline,
                  float outlineWidth, glm::vec2* caretOut);
    void DrawScrollHandle(GameObject& object, const UiRect& rect, const Mapping& map);
    /// The keyboard focus around a button's rectangle.
    void DrawFocusRing(const UiRect& rect, const Mapping& map);
    const FontAtlas& Font(const std::string& name, bool bold);

    Engine& engine_;
    GlTextures& textures_;
    QuadBatch batch_;
    std::map<std::string, std::unique_ptr<FontAtlas>> fonts_;
    std::map<std::string, Slicing> slicings_;
    std::vector<LaidGlyph> laid_;
    double realSeconds_ = 0.0;
    const Text* caretText_ = nullptr;  // the focused text input's text, this frame
    const Button* focused_ = nullptr;  // this frame's keyboard focus, when it is shown
};

}  // namespace sw
