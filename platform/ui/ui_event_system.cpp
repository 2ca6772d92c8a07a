/*
 * Turns pointer positions into events on UI objects. A press is hit-tested, and the topmost object
 * found is the starting point for looking up the objects that handle down, click and drag. Those
 * are remembered per pointer id, so later moves and the release follow the objects chosen at the
 * press. Tap sends down, up and click without a hit test or any stored pointer. Remembered targets
 * are held as Ref and looked up again on later input, because they may have been destroyed in
 * between.
 */
#include "platform/ui/ui_event_system.hpp"

#include <algorithm>
#include <memory>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_transform.hpp"

namespace sw {
namespace {

// Depth-first in drawing order: later siblings draw over earlier ones.
void CollectHits(GameObject& object, glm::vec2 p, std::vector<GameObject*>& out) {
    // An inactive object hides its whole subtree. An object that misses the point does not: its
    // children are still tested, since a child may lie beyond its parent's rectangle.
    if (!object.activeInHierarchy()) return;
    if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
        for (Graphic* g : object.GetComponents<Graphic>()) {
            if (g->drawn() && g->raycastTarget && rect->Contains(p)) {
                out.push_back(&object);
                break;
            }
        }
    }
    for (Transform* child : object.transform().children()) CollectHits(child->gameObject(), p, out);
}

}  // namespace

UiEventSystem& UiEventSystem::For(Engine& engine) {
    if (UiEventSystem* existing = engine.Service<UiEventSystem>()) return *existing;
    auto made = std::make_shared<UiEventSystem>(engine);
    UiEventSystem& ref = *made;
    engine.SetService<UiEventSystem>(std::move(made));
    return ref;
}

std::vector<GameObject*> UiEventSystem::RaycastAll(glm::vec2 canvasPoint) const {
    std::vector<Canvas*> roots;
    for (Canvas* c : engine_.FindObjectsOfType<Canvas>()) {
        Transform* parent = c->transform().parent();
        // Nested canvases are walked with their outer canvas.
        if (!parent || !parent->gameObject().GetComponentInParent<Canvas>()) roots.push_back(c);
    }
    // Stable, so canvases with equal sortingOrder keep the order in which they were found, and
    // after the reversal below the last of them is on top.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    std::vector<GameObject*> hits;
    for (Canvas* c : roots) CollectHits(c->gameObject(), canvasPoint, hits);
    // CollectHits lists a parent before its children and earlier siblings before later ones;
    // reversed, hits on parent A with children B and C come out as C, B, A.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

GameObject* UiEventSystem::Raycast(glm::vec2 canvasPoint) const {
    auto hits = RaycastAll(canvasPoint);
    return hits.empty() ? nullptr : hits.front();
}

GameObject* UiEventSystem::HandlerObject(GameObject* from, PointerEventMask kind) {
    for (GameObject* o = from; o;
         o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
        for (const auto& c : o->components()) {
            // Disabled or dying handlers are passed over, so the event can go on to an ancestor.
            if (c->destroyRequested() || !c->isActiveAndEnabled()) continue;
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && (h->HandledPointerEvents() & kind)) return o;
        }
    }
    return nullptr;
}

bool UiEventSystem::Send(GameObject& target, PointerEventMask kind, const PointerEvent& event) {
    // Receivers are gathered first, because a handler may add or remove components and so disturb
    // target.components() while it is walked.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : target.components()) {
        auto* h = dynamic_cast<PointerHandler*>(c.get());
        if (h && (h->HandledPointerEvents() & kind)) receivers.emplace_back(c.get());
    }
    bool sent = false;
    for (auto& ref : receivers) {
        Component* c = ref.Get();
        if (!c || c->destroyRequested() || !c->isActiveAndEnabled()) continue;
        auto* h = dynamic_cast<PointerHandler*>(c);
        // Set before the call, so a handler that throws still counts as having taken the event;
        // the exception is logged and the remaining receivers run.
        sent = true;
        try {
            switch (kind) {
                case kPointerDown:
                    h->OnPointerDown(event);
                    break;
                case kPointerUp:
                    h->OnPointerUp(event);
                    break;
                case kPointerClick:
                    h->OnPointerClick(event);
                    break;
                case kBeginDrag:
                    h->OnBeginDrag(event);
                    break;
                case kDrag:
                    h->OnDrag(event);
                    break;
                case kEndDrag:
                    h->OnEndDrag(event);
                    break;
            }
        } catch (const std::exception& e) {
            Log::Error("pointer event on \"" + target.name() + "\" failed: " + e.what());
        }
    }
    return sent;
}

void UiEventSystem::PointerDown(glm::vec2 canvasPoint, int pointerId) {
    Pointer& p = pointers_[pointerId];
    p = Pointer{};
    p.pressPosition = p.lastPosition = canvasPoint;
    GameObject* hit = Raycast(canvasPoint);
    p.hit.Reset(hit);
    if (!hit) return;
    PointerEvent event{pointerId, canvasPoint, canvasPoint, glm::vec2(0.0f), p.hit};
    p.clickTarget.Reset(HandlerObject(hit, kPointerClick));
    // Chosen by kBeginDrag; PointerMove then looks for a kDrag handler from this object upwards,
    // which may be another object.
    p.dragTarget.Reset(HandlerObject(hit, kBeginDrag));
    if (GameObject* down = HandlerObject(hit, kPointerDown)) {
        p.downTarget.Reset(down);
        Send(*down, kPointerDown, event);
    }
}

void UiEventSystem::PointerMove(glm::vec2 canvasPoint, int pointerId) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    Pointer& p = it->second;
    PointerEvent event{pointerId, canvasPoint, p.pressPosition, canvasPoint - p.lastPosition,
                       p.hit};
    // Updated on moves below the threshold too, so a drag's first delta covers just the latest
    // step: pressed at x 0, moved to 6 and then 12 with a threshold of 10, it begins with a delta
    // of 6.
    p.lastPosition = canvasPoint;
    GameObject* drag = p.dragTarget.Get();
    if (!drag) return;
    if (!p.dragging) {
        if (glm::length(canvasPoint - p.pressPosition) < dragThreshold) return;
        p.dragging = true;
        Send(*drag, kBeginDrag, event);
        // A drag is not a click.
        p.clickTarget.Reset();
    }
    if (GameObject* mover = HandlerObject(drag, kDrag)) Send(*mover, kDrag, event);
}

void UiEventSystem::PointerUp(glm::vec2 canvasPoint, int pointerId) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    Pointer p = it->second;
    pointers_.erase(it);
    PointerEvent event{pointerId, canvasPoint, p.pressPosition, canvasPoint - p.lastPosition,
                       p.hit};
    GameObject* hitNow = Raycast(canvasPoint);
    if (GameObject* up = p.downTarget.Get()) Send(*up, kPointerUp, event);
    GameObject* click = p.clickTarget.Get();
    // Compares handlers, not hit objects: pressing a button's label and releasing on its icon is a
    // click when both lead up to the same handler.
    if (click && hitNow && HandlerObject(hitNow, kPointerClick) == click)
        Send(*click, kPointerClick, event);
    if (p.dragging) {
        if (GameObject* drag = p.dragTarget.Get()) Send(*drag, kEndDrag, event);
    }
}

void UiEventSystem::Tap(GameObject& element) {
    const RectTransform* rect = element.GetComponent<RectTransform>();
    const glm::vec2 at =
        rect ? rect->WorldRect().center() : glm::vec2(element.transform().position());
    PointerEvent event{0, at, at, glm::vec2(0.0f), Ref<GameObject>(&element)};
    Ref<GameObject> self(&element);
    if (GameObject* down = HandlerObject(&element, kPointerDown)) Send(*down, kPointerDown, event);
    // The handler just called may have destroyed the element, and the next lookup starts from it.
    if (!self) return;
    if (GameObject* up = HandlerObject(&element, kPointerUp)) Send(*up, kPointerUp, event);
    if (!self) return;
    if (GameObject* click = HandlerObject(&element, kPointerClick))
        Send(*click, kPointerClick, event);
}

}  // namespace sw
