#pragma once

#include <glm/glm.hpp>

#include "platform/input/on_screen_controls.hpp"

namespace sw {

class Engine;
class UiRenderer;

/// A control's place in window pixels (top-left origin, y down).
struct PixelRect {
    glm::vec2 min{0.0f}, max{0.0f};
};

/// Where a layout puts the controls on a window of `window` pixels.
struct OnScreenPixels {
    PixelRect steerLeft, steerRight, brakePedal, gasPedal, handbrake;
    glm::vec2 wheelCenter{0.0f};  ///< pixels
    float wheelRadius = 0.0f;     ///< pixels
};

/// The layout's screen shares (bottom-left origin) as window pixels (top-left origin).
OnScreenPixels PlaceOnScreen(const OnScreenLayout& layout, glm::vec2 window);

/// Draws the on-screen driving controls of the selected scheme over the 3D view while the
/// player has a vehicle to drive: steering buttons or the steering wheel turned to its
/// angle, the pedals and the handbrake, each lit while held. Reads state only.
class OnScreenControlsView {
  public:
    explicit OnScreenControlsView(Engine& engine) : engine_(engine) {}

    /// Whether the controls show this frame.
    bool Visible() const;
    /// Draws them into the bound framebuffer of `window` pixels.
    void Draw(UiRenderer& ui, glm::ivec2 window) const;

  private:
    Engine& engine_;
};

}  // namespace sw
