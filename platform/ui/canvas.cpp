#include "platform/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/device/device.hpp"
#include "platform/ui/rect_transform.hpp"

namespace sw {

void Canvas::OnCreate() {
    // Whichever of canvas and rectangle is created second sizes the rectangle.
    if (RectTransform* rect = GetComponent<RectTransform>()) FitRect(*rect);
    // A canvas not laid out inside another UI rectangle is a screen of its own, wherever
    // it hangs in the scene (under a persistent manager, say): its lower-left corner sits
    // at the world origin, so canvas units are world units.
    Transform* parent = transform().parent();
    if (!parent || !parent->gameObject().GetComponent<RectTransform>()) {
        transform().position({referenceResolution * 0.5f, 0.0f});
    }
}

void Canvas::OnLateUpdate() {
    if (!device_) device_ = &DeviceOf(engine());
    FitScreen(glm::vec2(device_->screenWidth, device_->screenHeight));
}

RectTransform* Canvas::OwnRect() {
    if (!rect_) rect_.Reset(GetComponent<RectTransform>());
    return rect_.Get();
}

bool Canvas::InParentRect(Transform& parent) {
    // Only what was found is kept: a parent given a rectangle later is still seen.
    const RectTransform* known = parentRect_.Get();
    if (known && &known->gameObject() == &parent.gameObject()) return true;
    parentRect_.Reset(parent.gameObject().GetComponent<RectTransform>());
    return parentRect_.Get() != nullptr;
}

glm::vec2 Canvas::SizeOn(glm::vec2 screenPixels) const {
    if (screenPixels.x <= 0 || screenPixels.y <= 0) return referenceResolution;
    return screenPixels / ScaleFactor(screenPixels);
}

void Canvas::FitScreen(glm::vec2 screenPixels) {
    Transform* parent = transform().parent();
    if (parent && InParentRect(*parent)) return;
    RectTransform* rect = OwnRect();
    if (!rect) return;
    const glm::vec2 size = SizeOn(screenPixels);
    if (glm::all(glm::lessThan(glm::abs(rect->sizeDelta - size), glm::vec2(0.01f)))) return;
    rect->Relayout([&] {
        rect->anchorMin = rect->anchorMax = rect->pivot = glm::vec2(0.5f);
        rect->sizeDelta = size;
    });
}

void Canvas::FitRect(RectTransform& rect) const {
    rect.sizeDelta = referenceResolution;
    rect.anchorMin = rect.anchorMax = rect.pivot = glm::vec2(0.5f);
}

float Canvas::ScaleFactor(glm::vec2 screenPixels) const {
    if (screenPixels.x <= 0 || screenPixels.y <= 0) return 1.0f;
    if (screenMatch == ScreenMatch::Expand)
        return std::min(screenPixels.x / referenceResolution.x,
                        screenPixels.y / referenceResolution.y);
    const float w = std::log2(screenPixels.x / referenceResolution.x);
    const float h = std::log2(screenPixels.y / referenceResolution.y);
    return std::exp2(w + (h - w) * matchWidthOrHeight);
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 screenPoint, glm::vec2 screenPixels) const {
    // The scaled canvas is centred on the screen.
    const float scale = ScaleFactor(screenPixels);
    return (screenPoint - screenPixels * 0.5f) / scale + referenceResolution * 0.5f;
}

SW_REGISTER_COMPONENT(Canvas) {
    t.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("screenMatch", &Canvas::screenMatch)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

}  // namespace sw
