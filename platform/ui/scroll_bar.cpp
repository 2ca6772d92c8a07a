/*
 * Maps a pointer position along the bar to a value from 0 to 1 and tells the listeners when it
 * changes. Presses and drags both arrive through SetFromPointer(), which ends in the clamping
 * setter.
 */
#include "platform/ui/scroll_bar.hpp"

#include <algorithm>

#include "platform/core/component_registry.hpp"
#include "platform/ui/rect_transform.hpp"

namespace sw {

void ScrollBar::value(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    // An equal value stops here, so a listener that sets the same value again does not start
    // another round.
    if (v == value_) return;
    value_ = v;
    auto listeners = listeners_;
    for (auto& [id, fn] : listeners) fn(value_);
}

int ScrollBar::AddListener(std::function<void(float)> listener) {
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void ScrollBar::SetFromPointer(glm::vec2 canvasPoint) {
    if (!interactable) return;
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const UiRect r = rect->WorldRect();
    const bool horizontal =
        direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const int axis = horizontal ? 0 : 1;
    // The handle's centre travels the bar less one handle length.
    const float length = r.size()[axis] * (1.0f - size);
    // A handle as long as the bar has no travel, and the division below would fail.
    if (length <= 0.0f) return;
    // On a bar 100 long starting at 0 with size 0.2, travel is 80 and half the handle is 10, so a
    // pointer at 50 gives 0.5.
    float v = (canvasPoint[axis] - r.min[axis] - r.size()[axis] * size * 0.5f) / length;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) v = 1.0f - v;
    value(v);
}

// A friend of ScrollBar, which lets the registration below reach the private value_.
struct ScrollBarFields {
    static constexpr auto kValue = &ScrollBar::value_;
};

SW_REGISTER_COMPONENT(ScrollBar) {
    t.Field("direction", &ScrollBar::direction)
        .Field("size", &ScrollBar::size)
        .Field("interactable", &ScrollBar::interactable)
        .Field("value", ScrollBarFields::kValue);
}

}  // namespace sw
