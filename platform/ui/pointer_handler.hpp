#pragma once

#include <glm/glm.hpp>

#include <cstdint>

#include "platform/core/ref.hpp"

namespace sw {

class GameObject;

/// One pointer event, positions in canvas units.
struct PointerEvent {
    int pointerId = 0;
    glm::vec2 position{0.0f};       ///< where the pointer is now
    glm::vec2 pressPosition{0.0f};  ///< where it went down
    glm::vec2 delta{0.0f};          ///< movement since the previous event of this pointer
    Ref<GameObject> hit;            ///< the element under the pointer when it went down
};

/// Which events a handler takes; an event goes to the nearest object, from the hit
/// element up through its parents, that has a handler for it.
enum PointerEventMask : std::uint8_t {
    kPointerDown = 1 << 0,
    kPointerUp = 1 << 1,
    kPointerClick = 1 << 2,
    kBeginDrag = 1 << 3,
    kDrag = 1 << 4,
    kEndDrag = 1 << 5,
};

/// Mix into a component to receive pointer events from the UiEventSystem.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    /// The PointerEventMask bits of the events this handler takes.
    virtual std::uint8_t HandledPointerEvents() const = 0;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

}  // namespace sw
