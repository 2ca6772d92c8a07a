#include "frontend/desktop/ui_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "frontend/desktop/gl_textures.hpp"
#include "frontend/desktop/nine_slice.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/texture_painter.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_bar.hpp"
#include "platform/ui/styled_text.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/text_input.hpp"
#include "platform/ui/ui_focus.hpp"

namespace sw {
namespace {

constexpr float kLineSpacing = 1.15f;  // line height per pixel of font size
// Panels' and buttons' corners, canvas units: the same round on every element.
constexpr float kCornerUnits = 26.0f;
// How far a held button sinks into the page, canvas units.
constexpr float kPressDepth = 5.0f;

glm::vec4 Greyed(glm::vec4 color) {
    // What cannot be pressed loses its colour and fades, so it reads as out of play
    // whatever colour it had.
    const float grey = 0.3f * color.x + 0.59f * color.y + 0.11f * color.z;
    const glm::vec3 c = glm::mix(glm::vec3(color), glm::vec3(grey), 0.75f) * 0.8f;
    return {c, color.w * 0.55f};
}

// Looks of a button's own picture: darker while held, greyed while it cannot be pressed.
// The keyboard focus is its ring (DrawFocusRing): the button keeps its colour under it.
glm::vec4 ButtonTint(const GameObject& object, glm::vec4 color) {
    const Button* button = object.GetComponent<Button>();
    if (!button) return color;
    if (!button->CanBePressed()) return Greyed(color);
    if (button->pressed()) return {color.x * 0.78f, color.y * 0.78f, color.z * 0.78f, color.w};
    return color;
}

}  // namespace

glm::vec2 UiRenderer::Mapping::ToPixels(glm::vec2 canvasPoint) const {
    // The scaled canvas is centred on the window; pixels run down from the top.
    const glm::vec2 screen = (canvasPoint - center) * scale + window * 0.5f;
    return glm::vec2(screen.x, window.y - screen.y) + nudge;
}

UiRenderer::UiRenderer(Engine& engine, GlTextures& textures)
    : engine_(engine), textures_(textures) {}
UiRenderer::~UiRenderer() = default;

const FontAtlas& UiRenderer::Font(const std::string& name, bool bold) {
    const std::string path = FontAtlas::PathFor(name, bold);
    auto& slot = fonts_[path];
    if (!slot) slot = std::make_unique<FontAtlas>(path);
    return *slot;
}

void UiRenderer::Draw(glm::ivec2 window, double realSeconds) {
    realSeconds_ = realSeconds;
    // The caret's text, found once per frame rather than once per text drawn.
    caretText_ = nullptr;
    for (const TextInput* input : engine_.LiveComponents<TextInput>()) {
        if (input->focused()) caretText_ = input->textComponent.Get();
    }
    batch_.Begin(window);
    std::vector<Canvas*> roots;
    for (Canvas* c : engine_.LiveComponents<Canvas>()) {
        if (!c->isActiveAndEnabled()) continue;
        const Transform* parent = c->transform().parent();
        if (parent && parent->gameObject().GetComponentInParent<Canvas>())
            continue;  // drawn with its root
        roots.push_back(c);
    }
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    focused_ = nullptr;
    if (UiFocus* focus = engine_.Service<UiFocus>(); focus && focus->visible())
        focused_ = focus->focused();
    for (Canvas* canvas : roots) {
        Mapping map;
        map.window = glm::vec2(window);
        map.reference = canvas->referenceResolution;
        map.scale = canvas->ScaleFactor(map.window);
        // A canvas covers the screen wherever its object sits (one under a plain parent
        // object is not at the world origin), so elements are placed from its centre.
        map.center = map.reference * 0.5f;
        if (const auto* rect = canvas->GetComponent<RectTransform>())
            map.center = rect->WorldRect().center();
        DrawTree(canvas->gameObject(), map);
    }
    batch_.Flush();
}

bool UiRenderer::CoversWindow(glm::ivec2 window) const {
    const glm::vec2 pixels(window);
    for (const Image* image : engine_.LiveComponents<Image>()) {
        if (!image->drawn() || image->color.w < 0.999f || !image->sprite.empty() ||
            image->texture || image->type != Image::Type::Simple)
            continue;
        const auto* rect = image->GetComponent<RectTransform>();
        const Canvas* canvas = image->gameObject().GetComponentInParent<Canvas>();
        if (!rect || !canvas || !canvas->isActiveAndEnabled()) continue;
        const auto* canvasRect = canvas->GetComponent<RectTransform>();
        const glm::vec2 center =
            canvasRect ? canvasRect->WorldRect().center() : canvas->referenceResolution * 0.5f;
        const float scale = canvas->ScaleFactor(pixels);
        const UiRect r = rect->WorldRect();
        const glm::vec2 lo = (r.min - center) * scale + pixels * 0.5f;
        const glm::vec2 hi = (r.max - center) * scale + pixels * 0.5f;
        if (lo.x <= 0.5f && lo.y <= 0.5f && hi.x >= pixels.x - 0.5f && hi.y >= pixels.y - 0.5f)
            return true;
    }
    return false;
}

void UiRenderer::DrawTree(GameObject& object, const Mapping& parentMap) {
    if (!object.activeInHierarchy()) return;
    // Shrunk to nothing (a close button waiting to grow in, a page tweened away): nothing
    // of it or under it shows.
    const glm::vec3 scale = object.transform().lossyScale();
    if (scale.x == 0.0f || scale.y == 0.0f) return;
    // A held button sinks into the page with its label; one that cannot be pressed greys
    // what is on it too.
    Mapping map = parentMap;
    if (const Button* button = object.GetComponent<Button>()) {
        if (button->pressed() && button->CanBePressed()) map.nudge.y += kPressDepth * map.scale;
        if (!button->CanBePressed()) map.greyed = true;
    }
    if (const RectTransform* rt = object.GetComponent<RectTransform>()) {
        const UiRect rect = rt->WorldRect();
        if (const auto* image = object.GetComponent<Image>(); image && image->drawn()) {
            DrawImage(object, *image, rect, map, parentMap.greyed);
        }
        if (focused_ && object.GetComponent<Button>() == focused_) DrawFocusRing(rect, map);
        if (const auto* scroll = object.GetComponent<ScrollBar>();
            scroll && scroll->isActiveAndEnabled()) {
            DrawScrollHandle(object, rect, map);
        }
        // Texts are laid out at the size they are shown at, their element's scale
        // included: a pop-up or button growing in keeps its words on the same lines and
        // each frame's glyphs come from the bake nearest that size, where laying them out
        // at full size and squeezing them into the small rectangle re-wrapped them and
        // showed them blurred. A button scaled to nothing hides its label too.
        const float shown = std::min(std::abs(scale.x), std::abs(scale.y));
        const bool labelShown = shown > 0.01f;
        if (const auto* text = object.GetComponent<Text>();
            text && text->drawn() && !text->text.empty() && labelShown) {
            const bool caret = caretText_ == text;
            glm::vec2 caretAt(0.0f);
            const glm::vec4 color = map.greyed ? Greyed(text->color) : text->color;
            const std::vector<TextRun> runs{{text->text, color, false, 1.0f}};
            DrawRuns(runs, text->font, text->fontSize * map.scale * shown,
                     static_cast<int>(text->alignment), rect, map, glm::vec4(0.0f), 0.0f,
                     caret ? &caretAt : nullptr);
            // The caret blinks twice a second in real time.
            if (caret && std::fmod(realSeconds_, 1.0) < 0.5) {
                const float h = text->fontSize * map.scale * shown;
                batch_.Add(textures_.white(), {caretAt.x + 1, caretAt.y - h * 0.8f},
                           {caretAt.x + 3, caretAt.y + h * 0.2f}, {0, 0}, {1, 1}, text->color);
            }
        }
        if (const auto* styled = object.GetComponent<StyledText>();
            styled && styled->drawn() && !styled->text.empty() && labelShown) {
            std::vector<TextRun> runs =
                styled->richText ? ParseMarkup(styled->text, styled->color, styled->fontSize)
                                 : std::vector<TextRun>{{styled->text, styled->color, false, 1.0f}};
            if (map.greyed) {
                for (TextRun& run : runs) run.color = Greyed(run.color);
            }
            DrawRuns(runs, styled->font, styled->fontSize * map.scale * shown,
                     static_cast<int>(styled->alignment), rect, map, styled->outlineColor,
                     styled->outlineWidth, nullptr);
        }
    }
    for (Transform* child : object.transform().children()) DrawTree(child->gameObject(), map);
}

void UiRenderer::DrawImage(GameObject& object, const Graphic& graphic, const UiRect& rect,
                           const Mapping& map, bool greyed) {
    const auto& image = static_cast<const Image&>(graphic);
    glm::vec2 lo = rect.min, hi = rect.max;
    glm::vec2 uvLo(0, 0), uvHi(1, 1);  // uv y runs down the picture
    if (image.type == Image::Type::Filled) {
        const float f = std::clamp(image.fillAmount, 0.0f, 1.0f);
        if (f <= 0.0f) return;
        const bool fromEnd = image.fillOrigin == 1;
        if (image.fillMethod == Image::FillMethod::Vertical) {
            if (fromEnd) {
                lo.y = hi.y - (hi.y - lo.y) * f;
                uvHi.y = f;
            } else {
                hi.y = lo.y + (hi.y - lo.y) * f;
                uvLo.y = 1.0f - f;
            }
        } else if (fromEnd) {
            lo.x = hi.x - (hi.x - lo.x) * f;
            uvLo.x = 1.0f - f;
        } else {
            // Horizontal (and radial, drawn as a horizontal sweep) fill from the left.
            hi.x = lo.x + (hi.x - lo.x) * f;
            uvHi.x = f;
        }
    }
    const glm::vec2 topLeft = map.ToPixels({lo.x, hi.y});
    const glm::vec2 bottomRight = map.ToPixels({hi.x, lo.y});
    glm::vec4 color = ButtonTint(object, graphic.color);
    if (greyed) color = Greyed(color);
    // A picture made at run time (a photo, a drawn chart) is drawn whole; named ones may
    // be rounded pictures in slices.
    if (image.texture) {
        batch_.Add(textures_.Picture(image.texture), topLeft, bottomRight, uvLo, uvHi, color);
        return;
    }
    const unsigned texture = textures_.Picture(image.sprite);
    const Slicing* slicing = image.sprite.empty() ? nullptr : &SlicingOf(image.sprite);
    if (slicing && slicing->border > 0.0f) {
        // A filled one (a progress bar) is the whole rounded shape cut at its fill.
        const glm::vec2 fullTopLeft = map.ToPixels({rect.min.x, rect.max.y});
        const glm::vec2 fullBottomRight = map.ToPixels({rect.max.x, rect.min.y});
        DrawSliced(texture, fullTopLeft, fullBottomRight, *slicing, kCornerUnits * map.scale, color,
                   topLeft, bottomRight);
        return;
    }
    batch_.Add(texture, topLeft, bottomRight, uvLo, uvHi, color);
}

const UiRenderer::Slicing& UiRenderer::SlicingOf(const std::string& picture) {
    auto it = slicings_.find(picture);
    if (it == slicings_.end()) {
        const Slicing slicing{TexturePainter::SliceBorder(picture),
                              TexturePainter::SliceCentre(picture)};
        it = slicings_.emplace(picture, slicing).first;
    }
    return it->second;
}

void UiRenderer::DrawSliced(unsigned texture, glm::vec2 min, glm::vec2 max, const Slicing& slicing,
                            float corner, glm::vec4 color, glm::vec2 clipMin, glm::vec2 clipMax) {
    const NineSlice slices = NineSlice::Make(min, max, slicing.border, corner, clipMin, clipMax);
    // The middle is one flat colour: filled without reading the picture, which is most of
    // the cost of a large panel on a software rasteriser, or left out when it is clear.
    for (int i = 0; i < slices.count; ++i) {
        const SliceQuad& q = slices.quads[static_cast<size_t>(i)];
        if (!q.middle) continue;
        if (slicing.middle.w > 0.0f)
            batch_.Add(textures_.white(), q.min, q.max, {0, 0}, {1, 1}, color * slicing.middle);
    }
    for (int i = 0; i < slices.count; ++i) {
        const SliceQuad& q = slices.quads[static_cast<size_t>(i)];
        if (!q.middle) batch_.Add(texture, q.min, q.max, q.uvMin, q.uvMax, color);
    }
}

void UiRenderer::DrawFocusRing(const UiRect& rect, const Mapping& map) {
    // A bright line round the button's rounded shape, just outside it, in a glow that
    // breathes slowly so the eye finds it; under the button's label, over its picture.
    const float pulse = 0.75f + 0.25f * static_cast<float>(std::sin(realSeconds_ * 5.0));
    const float width = std::max(3.0f, 7.0f * map.scale);
    const float gap = std::max(2.0f, 5.0f * map.scale);
    // The picture's slice is sized so its line comes out `width` wide.
    const float slice = TexturePainter::kRingSlice;
    const float corner = width * 0.5f * slice / TexturePainter::kRingLineHalfWidth;
    const float reach = gap + width * 0.5f + corner * TexturePainter::kRingLineInset / slice;
    const glm::vec2 lo = map.ToPixels({rect.min.x, rect.max.y}) - glm::vec2(reach);
    const glm::vec2 hi = map.ToPixels({rect.max.x, rect.min.y}) + glm::vec2(reach);
    DrawSliced(textures_.Picture("FocusGlow"), lo, hi, SlicingOf("FocusGlow"), corner,
               {1.0f, 0.85f, 0.25f, 0.6f * pulse});
    DrawSliced(textures_.Picture("FocusRing"), lo, hi, SlicingOf("FocusRing"), corner,
               {1.0f, 0.93f, 0.55f, 1.0f});
}

void UiRenderer::DrawScrollHandle(GameObject& object, const UiRect& rect, const Mapping& map) {
    const auto* bar = object.GetComponent<ScrollBar>();
    const bool horizontal = bar->direction == ScrollBar::Direction::LeftToRight ||
                            bar->direction == ScrollBar::Direction::RightToLeft;
    const bool reversed = bar->direction == ScrollBar::Direction::RightToLeft ||
                          bar->direction == ScrollBar::Direction::TopToBottom;
    const float size = std::clamp(bar->size, 0.05f, 1.0f);
    const float value = reversed ? 1.0f - bar->value() : bar->value();
    glm::vec2 lo = rect.min, hi = rect.max;
    if (horizontal) {
        const float len = rect.size().x;
        lo.x = rect.min.x + value * len * (1.0f - size);
        hi.x = lo.x + len * size;
    } else {
        const float len = rect.size().y;
        lo.y = rect.min.y + value * len * (1.0f - size);
        hi.y = lo.y + len * size;
    }
    const glm::vec4 color =
        bar->interactable ? glm::vec4(1, 1, 1, 0.85f) : glm::vec4(0.6f, 0.6f, 0.6f, 0.5f);
    DrawSliced(textures_.Picture("Panel"), map.ToPixels({lo.x, hi.y}), map.ToPixels({hi.x, lo.y}),
               SlicingOf("Panel"), kCornerUnits * map.scale, color);
}

void UiRenderer::DrawRuns(const std::vector<TextRun>& runs, const std::string& font,
                          float pixelSize, int alignment, const UiRect& rect, const Mapping& map,
                          glm::vec4 outline, float outlineWidth, glm::vec2* caretOut) {
    if (pixelSize < 1.0f) return;
    const glm::vec2 topLeft = map.ToPixels({rect.min.x, rect.max.y});
    const glm::vec2 bottomRight = map.ToPixels({rect.max.x, rect.min.y});
    const float width = std::max(bottomRight.x - topLeft.x, 1.0f);

    // Words with their run; a line breaks before a word that would cross the right edge.
    struct Word {
        std::string text;
        size_t run;
        bool newline;
    };
    std::vector<Word> words;
    for (size_t r = 0; r < runs.size(); ++r) {
        std::string current;
        for (char c : runs[r].text) {
            if (c == '\n') {
                words.push_back({current, r, false});
                words.push_back({"", r, true});
                current.clear();
            } else {
                current += c;
                if (c == ' ') {
                    words.push_back({current, r, false});
                    current.clear();
                }
            }
        }
        if (!current.empty()) words.push_back({current, r, false});
    }
    struct Line {
        std::vector<const Word*> words;
        float width = 0;
        float size = 0;
    };
    // A word wider than the whole rectangle (a long label on a small button) would spill
    // over its edges: the text shrinks until its widest word fits.
    float widest = 0.0f;
    for (const Word& w : words) {
        if (w.newline) continue;
        const TextRun& run = runs[w.run];
        std::string word = w.text;
        while (!word.empty() && word.back() == ' ') word.pop_back();
        widest = std::max(widest, Font(font, run.bold).Measure(word, pixelSize * run.sizeScale));
    }
    if (widest > width) pixelSize *= width / widest;
    std::vector<Line> lines(1);
    for (const Word& w : words) {
        if (w.newline) {
            lines.emplace_back();
            continue;
        }
        const TextRun& run = runs[w.run];
        const float size = pixelSize * run.sizeScale;
        const float ww = Font(font, run.bold).Measure(w.text, size);
        if (!lines.back().words.empty() && lines.back().width + ww > width + 0.5f)
            lines.emplace_back();
        lines.back().words.push_back(&w);
        lines.back().width += ww;
        lines.back().size = std::max(lines.back().size, size);
    }
    float total = 0;
    for (Line& l : lines) {
        if (l.size == 0) l.size = pixelSize;
        total += l.size * kLineSpacing;
    }
    // The block sits in the middle of the rectangle.
    float y = (topLeft.y + bottomRight.y) * 0.5f - total * 0.5f;
    laid_.clear();
    for (const Line& l : lines) {
        const FontAtlas& lineFont = Font(font, false);
        const float baseline = y + l.size * (kLineSpacing - 1.0f) * 0.5f + lineFont.Ascent(l.size);
        float x = topLeft.x;
        if (alignment == 1) x = topLeft.x + (width - l.width) * 0.5f;
        if (alignment == 2) x = bottomRight.x - l.width;
        glm::vec2 pen(x, baseline);
        for (const Word* w : l.words) {
            const TextRun& run = runs[w->run];
            const FontAtlas& f = Font(font, run.bold);
            std::vector<PlacedGlyph> placed;
            f.Place(w->text, pixelSize * run.sizeScale, pen, placed);
            for (const PlacedGlyph& g : placed) laid_.push_back({g, run.color});
        }
        if (caretOut) *caretOut = pen;
        y += l.size * kLineSpacing;
    }
    // Outline first: the glyphs drawn in the outline colour around each glyph. Light
    // text without one gets a soft drop shadow instead, so it stays readable over a
    // bright sky or a button of a similar tone.
    if (outlineWidth <= 0.0f || outline.w <= 0.0f) {
        const glm::vec2 drop(0.0f, std::max(1.0f, pixelSize * 0.06f));
        for (const LaidGlyph& g : laid_) {
            const float light = 0.3f * g.color.x + 0.59f * g.color.y + 0.11f * g.color.z;
            if (light < 0.45f) continue;
            batch_.Add(g.glyph.texture, g.glyph.min + drop, g.glyph.max + drop, g.glyph.uvMin,
                       g.glyph.uvMax, {0.0f, 0.0f, 0.05f, 0.5f * g.color.w});
        }
    } else {
        const float o = std::max(1.0f, outlineWidth * pixelSize * 0.5f);
        const glm::vec2 offsets[8] = {{-o, 0},  {o, 0},  {0, -o}, {0, o},
                                      {-o, -o}, {o, -o}, {-o, o}, {o, o}};
        for (const LaidGlyph& g : laid_) {
            for (const glm::vec2& d : offsets) {
                batch_.Add(g.glyph.texture, g.glyph.min + d, g.glyph.max + d, g.glyph.uvMin,
                           g.glyph.uvMax, {outline.x, outline.y, outline.z, outline.w * g.color.w});
            }
        }
    }
    for (const LaidGlyph& g : laid_) {
        batch_.Add(g.glyph.texture, g.glyph.min, g.glyph.max, g.glyph.uvMin, g.glyph.uvMax,
                   g.color);
    }
}

void UiRenderer::DrawOverlayText(const std::string& text, glm::vec2 topLeft, float pixelSize,
                                 glm::vec4 color) {
    const FontAtlas& f = Font("DejaVuSansMono", false);
    glm::vec2 pen(topLeft.x, topLeft.y + f.Ascent(pixelSize));
    std::vector<PlacedGlyph> placed;
    f.Place(text, pixelSize, pen, placed);
    for (const PlacedGlyph& g : placed)
        batch_.Add(g.texture, g.min, g.max, g.uvMin, g.uvMax, color);
}

float UiRenderer::MeasureOverlayText(const std::string& text, float pixelSize) {
    return Font("DejaVuSansMono", false).Measure(text, pixelSize);
}

void UiRenderer::DrawOverlayRect(glm::vec2 min, glm::vec2 max, glm::vec4 color) {
    batch_.Add(textures_.white(), min, max, {0, 0}, {1, 1}, color);
}

void UiRenderer::DrawOverlayPicture(const std::string& picture, glm::vec2 min, glm::vec2 max,
                                    glm::vec4 color, float degrees) {
    const unsigned texture = textures_.Picture(picture);
    if (degrees == 0.0f) {
        batch_.Add(texture, min, max, {0, 0}, {1, 1}, color);
        return;
    }
    // y runs down in pixels, so a positive angle turns clockwise on the screen.
    const glm::vec2 c = (min + max) * 0.5f, h = (max - min) * 0.5f;
    const float a = glm::radians(degrees), cs = std::cos(a), sn = std::sin(a);
    auto turn = [&](glm::vec2 p) {
        return c + glm::vec2(p.x * cs - p.y * sn, p.x * sn + p.y * cs);
    };
    const glm::vec2 corners[4] = {turn({-h.x, -h.y}), turn({h.x, -h.y}), turn({h.x, h.y}),
                                  turn({-h.x, h.y})};
    batch_.AddCorners(texture, corners, {0, 0}, {1, 1}, color);
}

}  // namespace sw
