/*
 * Creates the canvases, pictures and texts that the pages are built from, and re-anchors elements
 * that already exist. Pictures and texts go through one shared helper, which gives them a parent,
 * a size and a position, while a canvas gets its own components and may have no parent. Anchor and
 * Stretch change an element's rectangle in place, so they come after its creation.
 */
#include "game/scenes/ui_builder.hpp"

#include "platform/core/engine.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace sw::game {
namespace {

// The common start of pictures and texts. The anchors and pivot keep their defaults, and the
// position is relative to them.
GameObject* MakeElement(Engine& engine, GameObject& parent, const std::string& name,
                        glm::vec2 position, glm::vec2 size) {
    GameObject* object = engine.CreateObject(name, &parent.transform());
    auto* rect = object->AddComponent<RectTransform>();
    rect->sizeDelta = size;
    rect->anchoredPosition(position);
    return object;
}

}  // namespace

GameObject* UiBuilder::MakeCanvas(Engine& engine, const std::string& name, int sortingOrder,
                                  Transform* parent) {
    GameObject* object = engine.CreateObject(name, parent);
    auto* canvas = object->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    canvas->screenMatch = ScreenMatch::Expand;
    auto* rect = object->AddComponent<RectTransform>();
    rect->sizeDelta = Canvas::kReferenceResolution;
    return object;
}

GameObject* UiBuilder::MakeImage(Engine& engine, GameObject& parent, const std::string& name,
                                 glm::vec2 position, glm::vec2 size, glm::vec4 color) {
    GameObject* object = MakeElement(engine, parent, name, position, size);
    object->AddComponent<Image>()->color = color;
    return object;
}

// The element needs a RectTransform, as the pointer is used unchecked. The size is read before the
// anchors change, because the stored delta counts from the span between them.
void UiBuilder::Anchor(GameObject& element, glm::vec2 anchor, glm::vec2 offset) {
    auto* rect = element.GetComponent<RectTransform>();
    const glm::vec2 size = rect->size();
    // What is already inside stays where it was put in the element.
    rect->Relayout([&] {
        // With both anchors on one point the span is zero, so the delta is the full size. Since
        // the pivot is the same point, anchor {1, 1} with offset {0, 0} puts the element's corner
        // on the parent's corner.
        rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
        rect->sizeDelta = size;
        rect->anchoredPosition(offset);
    });
}

void UiBuilder::Stretch(GameObject& element, float inset) {
    auto* rect = element.GetComponent<RectTransform>();
    rect->Relayout([&] {
        rect->anchorMin = glm::vec2(0.0f);
        rect->anchorMax = glm::vec2(1.0f);
        rect->pivot = glm::vec2(0.5f);
        // The anchors now span the parent, so the delta is what is added to its size. An inset of
        // 20 gives -40: in a parent of 1920 by 1080 the element becomes 1880 by 1040.
        rect->sizeDelta = glm::vec2(-2.0f * inset);
        rect->anchoredPosition({0.0f, 0.0f});
    });
}

Text* UiBuilder::MakeText(Engine& engine, GameObject& parent, const std::string& name,
                          const std::string& text, glm::vec2 position, glm::vec2 size,
                          int fontSize) {
    GameObject* object = MakeElement(engine, parent, name, position, size);
    auto* t = object->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = TextAlignment::Center;
    return t;
}

}  // namespace sw::game
