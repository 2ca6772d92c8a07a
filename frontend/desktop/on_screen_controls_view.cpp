#include "frontend/desktop/on_screen_controls_view.hpp"

#include <algorithm>

#include "frontend/desktop/ui_renderer.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/driving_input.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace sw {
namespace {

PixelRect ToPixels(const ScreenRect& r, glm::vec2 window) {
    return {{r.min.x * window.x, (1.0f - r.max.y) * window.y},
            {r.max.x * window.x, (1.0f - r.min.y) * window.y}};
}

// Held controls light up and sink in a little, as a pressed button does on a phone.
constexpr glm::vec4 kIdle{1.0f, 1.0f, 1.0f, 0.35f};
constexpr glm::vec4 kHeld{1.0f, 0.92f, 0.45f, 0.85f};
constexpr float kHeldInset = 0.04f;  // share of the control's size

void Pad(UiRenderer& ui, const PixelRect& r, bool held, const char* picture, glm::vec4 accent) {
    const glm::vec2 inset = held ? (r.max - r.min) * kHeldInset : glm::vec2(0.0f);
    const glm::vec2 lo = r.min + inset, hi = r.max - inset;
    ui.DrawOverlayPicture("Panel", lo, hi, held ? kHeld : kIdle);
    if (!picture) return;
    // The symbol in a square in the middle of the pad.
    const glm::vec2 c = (lo + hi) * 0.5f;
    const float h = 0.3f * std::min(hi.x - lo.x, hi.y - lo.y);
    ui.DrawOverlayPicture(picture, c - h, c + h, held ? glm::vec4(0.1f, 0.1f, 0.1f, 0.9f) : accent);
}

// A foot pedal: the plate in its colour, pressed down (smaller, lit) while held, with its
// name under it on a dark strip so it reads over any sky or road.
void Pedal(UiRenderer& ui, const PixelRect& r, bool held, glm::vec3 color, const char* label,
           float textSize) {
    const glm::vec2 size = r.max - r.min;
    const float labelHeight = textSize * 1.5f;
    const glm::vec2 plateLo = r.min, plateHi = {r.max.x, r.max.y - labelHeight};
    const glm::vec2 inset = held ? size * kHeldInset : glm::vec2(0.0f);
    ui.DrawOverlayPicture("Pedal", plateLo + inset + glm::vec2(0, 3),
                          plateHi - inset + glm::vec2(0, 3),
                          glm::vec4(0, 0, 0, 0.35f));  // its shadow on the floor
    ui.DrawOverlayPicture("Pedal", plateLo + inset, plateHi - inset,
                          held ? kHeld : glm::vec4(color, 0.72f));
    ui.DrawOverlayPicture("Panel", {r.min.x, r.max.y - labelHeight}, r.max,
                          glm::vec4(0, 0, 0, 0.45f));
    const float width = ui.MeasureOverlayText(label, textSize);
    ui.DrawOverlayText(label, {(r.min.x + r.max.x - width) * 0.5f, r.max.y - labelHeight * 0.85f},
                       textSize, glm::vec4(1.0f));
}

}  // namespace

OnScreenPixels PlaceOnScreen(const OnScreenLayout& layout, glm::vec2 window) {
    OnScreenPixels p;
    p.steerLeft = ToPixels(layout.steerLeft, window);
    p.steerRight = ToPixels(layout.steerRight, window);
    p.brakePedal = ToPixels(layout.brakePedal, window);
    p.gasPedal = ToPixels(layout.gasPedal, window);
    p.handbrake = ToPixels(layout.handbrake, window);
    p.wheelCenter = {layout.wheelCenter.x * window.x, (1.0f - layout.wheelCenter.y) * window.y};
    p.wheelRadius = layout.wheelRadius * window.y;
    return p;
}

bool OnScreenControlsView::Visible() const {
    const DrivingInput* driving = engine_.Service<DrivingInput>();
    if (!driving || !driving->onScreenShown()) return false;
    const VehicleController* car = engine_.FindLive<VehicleController>();
    return car && car->isActiveAndEnabled() && car->canControl;
}

void OnScreenControlsView::Draw(UiRenderer& ui, glm::ivec2 window) const {
    const DrivingInput* driving = engine_.Service<DrivingInput>();
    if (!driving || window.x <= 0 || window.y <= 0) return;
    const OnScreenControls& controls = driving->onScreen();
    const OnScreenState& s = controls.state();
    const OnScreenPixels p = PlaceOnScreen(controls.layout, glm::vec2(window));
    const glm::vec4 white(1.0f, 1.0f, 1.0f, 0.8f);

    ui.BeginOverlay(window);
    if (driving->scheme() == ControlScheme::SteeringWheel) {
        const glm::vec2 r(p.wheelRadius);
        ui.DrawOverlayPicture("Circle", p.wheelCenter - r, p.wheelCenter + r,
                              glm::vec4(0.0f, 0.0f, 0.0f, s.wheelHeld ? 0.3f : 0.18f));
        ui.DrawOverlayPicture("SteeringWheel", p.wheelCenter - r, p.wheelCenter + r,
                              s.wheelHeld ? kHeld : glm::vec4(1.0f, 1.0f, 1.0f, 0.6f),
                              // The picture has its spokes upwards; a wheel's hang down.
                              s.wheelAngle + 180.0f);
    } else {
        Pad(ui, p.steerLeft, s.left, "ArrowLeft", white);
        Pad(ui, p.steerRight, s.right, "ArrowRight", white);
    }
    // Labels keep a readable size on any window: a share of its height, never tiny.
    const float textSize = std::max(13.0f, window.y * 0.024f);
    Pedal(ui, p.brakePedal, s.brake, {0.92f, 0.32f, 0.26f}, "BRAKE", textSize);
    Pedal(ui, p.gasPedal, s.gas, {0.36f, 0.86f, 0.36f}, "GAS", textSize);
    Pad(ui, p.handbrake, s.handbrake, nullptr, white);
    const float hbWidth = ui.MeasureOverlayText("HANDBRAKE", textSize * 0.85f);
    ui.DrawOverlayText("HANDBRAKE",
                       {(p.handbrake.min.x + p.handbrake.max.x - hbWidth) * 0.5f,
                        (p.handbrake.min.y + p.handbrake.max.y) * 0.5f - textSize * 0.55f},
                       textSize * 0.85f, white);
    ui.EndOverlay();
}

}  // namespace sw
