/*
 * Turns the device's insets from pixels into canvas units and stretches the rectangle over its
 * parent less those insets. Fit() runs on creation and each late update, but lays out again only
 * when a value differs.
 */
#include "platform/ui/safe_area.hpp"

#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/device/device.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"

namespace sw {

void SafeArea::Fit() {
    if (!rect_) rect_.Reset(GetComponent<RectTransform>());
    RectTransform* rect = rect_.Get();
    const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    if (!rect || !canvas) return;
    if (!device_) device_ = &DeviceOf(engine());
    const Device& device = *device_;
    const glm::vec2 screen(device.screenWidth, device.screenHeight);
    // Insets are screen pixels; the canvas counts in its own units.
    const float perPixel = 1.0f / canvas->ScaleFactor(screen);
    const glm::vec2 low = glm::vec2(device.safeLeft, device.safeBottom) * perPixel;
    const glm::vec2 high = glm::vec2(device.safeRight, device.safeTop) * perPixel;
    const glm::vec2 size = -(low + high);
    // Shifts the centre by half the difference of opposite insets. With 40 units on the left and 0
    // on the right, the width shrinks by 40 and the centre moves 20 right, so the right edge stays
    // put.
    const glm::vec2 at = (low - high) * 0.5f;
    if (rect->anchorMin == glm::vec2(0.0f) && rect->anchorMax == glm::vec2(1.0f) &&
        rect->pivot == glm::vec2(0.5f) && rect->sizeDelta == size && rect->anchoredPosition() == at)
        return;
    rect->Relayout([&] {
        rect->anchorMin = glm::vec2(0.0f);
        rect->anchorMax = glm::vec2(1.0f);
        rect->pivot = glm::vec2(0.5f);
        rect->sizeDelta = size;
        // Comes last because the anchored position is worked out from the anchors and pivot set
        // above.
        rect->anchoredPosition(at);
    });
}

SW_REGISTER_COMPONENT(SafeArea) {}

}  // namespace sw
