#pragma once

#include <glm/glm.hpp>

#include "platform/input/pointer_listener.hpp"

namespace sw {

class Engine;

/// Hands touches that land on the UI to the UI event system, so the UI hears the mouse
/// through the same input as the game: a touch that goes down over a pointer-catching
/// element is the UI's (claimed, so the driving controls leave it alone), any other is
/// the game's. Registers itself with the engine's Input and leaves it when destroyed.
class UiPointerBridge : public PointerListener {
  public:
    explicit UiPointerBridge(Engine& engine);
    ~UiPointerBridge() override;
    UiPointerBridge(const UiPointerBridge&) = delete;
    UiPointerBridge& operator=(const UiPointerBridge&) = delete;

    bool OnPointerDown(const Touch& touch) override;
    void OnPointerMove(const Touch& touch) override;
    void OnPointerUp(const Touch& touch) override;

    /// A screen point (pixels, origin bottom-left) in canvas units of the screen's canvases.
    glm::vec2 ToCanvas(glm::vec2 screenPixel) const;

  private:
    Engine& engine_;
};

}  // namespace sw
