#pragma once

#include <functional>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/ui/pointer_handler.hpp"
#include "platform/ui/ui_call.hpp"

namespace sw {

/// A pressable UI element. A click runs the code listeners, then the calls wired in data,
/// and only while the button is interactable, enabled and active in the scene.
class Button : public Component, public PointerHandler {
  public:
    bool interactable = true;
    std::vector<UiCall> onClick;  ///< calls wired in scene data

    /// Adds a code listener to clicks; returns its id.
    int AddListener(std::function<void()> listener);
    void RemoveListener(int id);
    /// Clicks now (when it can be clicked); false when it cannot.
    bool Click();
    /// Interactable, enabled and active in the scene.
    bool CanBePressed() const { return interactable && isActiveAndEnabled(); }
    /// The pointer is down on it.
    bool pressed() const { return pressed_; }

    std::uint8_t HandledPointerEvents() const override {
        return kPointerDown | kPointerUp | kPointerClick;
    }
    void OnPointerDown(const PointerEvent&) override { pressed_ = CanBePressed(); }
    void OnPointerUp(const PointerEvent&) override { pressed_ = false; }
    void OnPointerClick(const PointerEvent&) override { Click(); }
    void OnDisable() override { pressed_ = false; }

  private:
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextListener_ = 1;
    bool pressed_ = false;
};

}  // namespace sw
