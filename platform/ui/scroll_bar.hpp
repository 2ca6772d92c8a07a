#pragma once

#include <functional>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/ui/pointer_handler.hpp"

namespace sw {

/// A scroll bar: a value from 0 to 1 that dragging along the bar sets.
class ScrollBar : public Component, public PointerHandler {
  public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Direction direction = Direction::LeftToRight;
    float size = 0.2f;  ///< handle length as a fraction of the bar, 0..1
    bool interactable = true;

    float value() const { return value_; }
    /// Sets the value clamped to 0..1; listeners hear a change.
    void value(float v);
    /// Adds a listener to value changes; returns its id.
    int AddListener(std::function<void(float)> listener);

    std::uint8_t HandledPointerEvents() const override {
        return kPointerDown | kBeginDrag | kDrag | kEndDrag;
    }
    void OnPointerDown(const PointerEvent& e) override { SetFromPointer(e.position); }
    void OnDrag(const PointerEvent& e) override { SetFromPointer(e.position); }

  private:
    friend struct ScrollBarFields;
    void SetFromPointer(glm::vec2 canvasPoint);

    float value_ = 0.0f;
    std::vector<std::pair<int, std::function<void(float)>>> listeners_;
    int nextListener_ = 1;
};

}  // namespace sw
