#include "platform/ui/rect_transform.hpp"

#include <utility>
#include <vector>

#include "platform/core/component_registry.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/transform.hpp"
#include "platform/ui/canvas.hpp"

namespace sw {

void RectTransform::OnCreate() {
    if (const Canvas* canvas = GetComponent<Canvas>()) canvas->FitRect(*this);
}

RectTransform* RectTransform::ParentRect() const {
    Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

glm::vec2 RectTransform::size() const {
    // Anchors at one point span nothing of the parent, so its size (a walk up to the canvas
    // with a component search at every step) cannot matter; adding zero keeps the sign of a
    // zero size as the product would.
    if (anchorMin == anchorMax) return sizeDelta + glm::vec2(0.0f);
    const RectTransform* parent = ParentRect();
    const glm::vec2 parentSize = parent ? parent->size() : glm::vec2(0.0f);
    return parentSize * (anchorMax - anchorMin) + sizeDelta;
}

void RectTransform::size(glm::vec2 value) {
    if (anchorMin == anchorMax) {
        sizeDelta = value - glm::vec2(0.0f);
        return;
    }
    const RectTransform* parent = ParentRect();
    const glm::vec2 parentSize = parent ? parent->size() : glm::vec2(0.0f);
    sizeDelta = value - parentSize * (anchorMax - anchorMin);
}

glm::vec2 RectTransform::AnchorOffset() const {
    const RectTransform* parent = ParentRect();
    if (!parent) return glm::vec2(0.0f);
    const glm::vec2 anchor = anchorMin + (anchorMax - anchorMin) * pivot;
    return (anchor - parent->pivot) * parent->size();
}

glm::vec2 RectTransform::anchoredPosition() const {
    return glm::vec2(transform().localPosition()) - AnchorOffset();
}

void RectTransform::anchoredPosition(glm::vec2 value) {
    const glm::vec3 local = transform().localPosition();
    const glm::vec2 p = value + AnchorOffset();
    transform().localPosition({p.x, p.y, local.z});
}

UiRect RectTransform::WorldRect() const {
    const glm::vec3 at = transform().position();
    const glm::vec3 scale = transform().lossyScale();
    const glm::vec2 extent = size() * glm::vec2(scale.x, scale.y);
    const glm::vec2 lower = glm::vec2(at) - extent * pivot;
    UiRect r{lower, lower + extent};
    // A negative scale flips the rectangle; keep min below max.
    if (r.min.x > r.max.x) std::swap(r.min.x, r.max.x);
    if (r.min.y > r.max.y) std::swap(r.min.y, r.max.y);
    return r;
}

namespace {

void CollectPlaced(const Transform& parent,
                   std::vector<std::pair<RectTransform*, glm::vec2>>& out) {
    for (Transform* child : parent.children()) {
        if (RectTransform* rect = child->gameObject().GetComponent<RectTransform>())
            out.emplace_back(rect, rect->anchoredPosition());
        CollectPlaced(*child, out);
    }
}

}  // namespace

void RectTransform::Relayout(const std::function<void()>& change) {
    // Positions live in the transforms, relative to the parent's pivot; an element keeps
    // its place from its anchor only if it is placed again once the parent has its new size.
    std::vector<std::pair<RectTransform*, glm::vec2>> placed;
    CollectPlaced(transform(), placed);
    change();
    for (auto& [rect, at] : placed) rect->anchoredPosition(at);
}

SW_REGISTER_COMPONENT(RectTransform) {
    t.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace sw
