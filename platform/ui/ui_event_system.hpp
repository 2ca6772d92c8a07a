#pragma once

#include <glm/glm.hpp>

#include <map>
#include <vector>

#include "platform/core/ref.hpp"
#include "platform/ui/pointer_handler.hpp"

namespace sw {

class Engine;
class GameObject;

/// Turns pointer input into UI events: hit-tests canvas points against the drawn,
/// pointer-catching elements of every canvas (topmost first) and sends down, up, click and
/// drag events. The input layer feeds it positions in canvas units (Canvas::ScreenToCanvas
/// converts screen pixels).
class UiEventSystem {
  public:
    explicit UiEventSystem(Engine& engine) : engine_(engine) {}

    /// The engine's event system, made on first use.
    static UiEventSystem& For(Engine& engine);

    /// Movement before a press becomes a drag, canvas units.
    float dragThreshold = 10.0f;

    /// The topmost drawn element that catches the pointer at `canvasPoint`, or null.
    GameObject* Raycast(glm::vec2 canvasPoint) const;
    /// Every such element under `canvasPoint`, topmost first.
    std::vector<GameObject*> RaycastAll(glm::vec2 canvasPoint) const;

    /// Pointer `pointerId` goes down at a canvas point (canvas units).
    void PointerDown(glm::vec2 canvasPoint, int pointerId = 0);
    /// Pointer moves to a canvas point; drags begin past `dragThreshold`.
    void PointerMove(glm::vec2 canvasPoint, int pointerId = 0);
    /// Pointer goes up at a canvas point; a click when it is still over what it pressed.
    void PointerUp(glm::vec2 canvasPoint, int pointerId = 0);
    /// Presses `element` as a finger would (down, up, click) without hit-testing: for
    /// automation, which names the element rather than a point.
    void Tap(GameObject& element);

    /// The object that would take an event of `kind` starting from `from`: `from` or its
    /// nearest ancestor with a handler for it.
    static GameObject* HandlerObject(GameObject* from, PointerEventMask kind);
    /// Sends an event of `kind` to every handler for it on `target`; false when none.
    static bool Send(GameObject& target, PointerEventMask kind, const PointerEvent& event);

  private:
    struct Pointer {
        glm::vec2 pressPosition{0.0f};
        glm::vec2 lastPosition{0.0f};
        Ref<GameObject> hit;
        Ref<GameObject> downTarget;
        Ref<GameObject> clickTarget;
        Ref<GameObject> dragTarget;
        bool dragging = false;
    };

    Engine& engine_;
    std::map<int, Pointer> pointers_;
};

}  // namespace sw
