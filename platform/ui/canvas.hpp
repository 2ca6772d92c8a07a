#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw {

class RectTransform;
struct Device;

/// How a canvas scales to a screen of another shape than its reference.
enum class ScreenMatch {
    WidthOrHeight,  ///< blends the width and height ratios by `matchWidthOrHeight`
    Expand,         ///< scales by the smaller ratio: the reference rectangle always fits
};

/// The root of a UI tree. Its rectangle is the screen in canvas units: the reference
/// resolution on a screen of the reference shape, wider or taller on others, so elements
/// anchored to its corners and edges stay on the screen and stretched ones cover it. A
/// root canvas's centre sits at half the reference resolution in the world, so canvas
/// units are world units. Give its object a RectTransform too.
class Canvas : public Component {
  public:
    static constexpr glm::vec2 kReferenceResolution{1920.0f, 1080.0f};

    glm::vec2 referenceResolution = kReferenceResolution;  ///< canvas units
    int sortingOrder = 0;  ///< canvases with a higher order draw, and are hit, on top
    ScreenMatch screenMatch = ScreenMatch::WidthOrHeight;
    float matchWidthOrHeight = 0.5f;  ///< 0 scales with the screen width, 1 with its height

    void OnCreate() override;
    /// Follows the device's screen size (a resized window, a phone turned) before drawing.
    void OnLateUpdate() override;
    /// Gives the canvas's own rectangle the reference size, centred.
    void FitRect(RectTransform& rect) const;
    /// Gives a root canvas's rectangle the size of a screen of `screenPixels`, keeping every
    /// element at its anchored place; nested canvases are left to their parents.
    void FitScreen(glm::vec2 screenPixels);
    /// The canvas's size in canvas units on a screen of `screenPixels`.
    glm::vec2 SizeOn(glm::vec2 screenPixels) const;

    /// Canvas units per screen pixel is 1 / this; see ScreenMatch.
    float ScaleFactor(glm::vec2 screenPixels) const;
    /// A screen point in pixels (origin bottom-left) as canvas units.
    glm::vec2 ScreenToCanvas(glm::vec2 screenPoint, glm::vec2 screenPixels) const;

  private:
    /// The object's own rectangle and the parent's, kept while they live: every canvas
    /// asked for both each frame.
    RectTransform* OwnRect();
    bool InParentRect(Transform& parent);
    const Device* device_ = nullptr;  ///< the engine's, which lives as long as it does
    Ref<RectTransform> rect_;
    Ref<RectTransform> parentRect_;
};

}  // namespace sw
