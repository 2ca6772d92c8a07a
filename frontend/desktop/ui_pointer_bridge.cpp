#include "frontend/desktop/ui_pointer_bridge.hpp"

#include "platform/core/engine.hpp"
#include "platform/device/device.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_event_system.hpp"

namespace sw {

UiPointerBridge::UiPointerBridge(Engine& engine) : engine_(engine) {
    Input::For(engine_).AddPointerListener(this);
}

UiPointerBridge::~UiPointerBridge() {
    // The input may already be gone when the engine shuts down first; never make it anew.
    if (Input* input = engine_.Service<Input>()) input->RemovePointerListener(this);
}

glm::vec2 UiPointerBridge::ToCanvas(glm::vec2 screenPixel) const {
    // Canvases share the reference layout; the first one tells the scale.
    static const Canvas kDefault;
    const Canvas* canvas = engine_.FindObjectOfType<Canvas>();
    const Canvas& c = canvas ? *canvas : kDefault;
    Device& device = DeviceOf(engine_);
    return c.ScreenToCanvas(screenPixel, glm::vec2(device.screenWidth, device.screenHeight));
}

bool UiPointerBridge::OnPointerDown(const Touch& touch) {
    UiEventSystem& ui = UiEventSystem::For(engine_);
    const glm::vec2 at = ToCanvas(touch.position);
    if (!ui.Raycast(at)) return false;
    ui.PointerDown(at, touch.fingerId);
    return true;
}

void UiPointerBridge::OnPointerMove(const Touch& touch) {
    UiEventSystem::For(engine_).PointerMove(ToCanvas(touch.position), touch.fingerId);
}

void UiPointerBridge::OnPointerUp(const Touch& touch) {
    UiEventSystem::For(engine_).PointerUp(ToCanvas(touch.position), touch.fingerId);
}

}  // namespace sw
