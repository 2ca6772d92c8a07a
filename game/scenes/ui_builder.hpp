#pragma once

#include <glm/glm.hpp>

#include <string>

namespace sw {
class Engine;
class GameObject;
class Text;
class Transform;
}  // namespace sw

namespace sw::game {

/// Small helpers for scene builders that lay out screens in code: elements are anchored
/// at their parent's centre, positions and sizes in canvas units (1920 × 1080).
class UiBuilder {
  public:
    /// A full-screen canvas drawn in `sortingOrder` (higher on top). It grows past 1920 ×
    /// 1080 on screens of other shapes (never shrinks below), so centred layouts fit.
    static GameObject* MakeCanvas(Engine& engine, const std::string& name, int sortingOrder,
                                  Transform* parent = nullptr);
    /// A plain coloured image.
    static GameObject* MakeImage(Engine& engine, GameObject& parent, const std::string& name,
                                 glm::vec2 position, glm::vec2 size, glm::vec4 color);
    /// Anchors `element` to a point of its parent (0..1 from the lower left: {0, 1} is the
    /// top-left corner), itself placed by the same point, `offset` canvas units from there.
    static void Anchor(GameObject& element, glm::vec2 anchor, glm::vec2 offset);
    /// Stretches `element` over its parent, `inset` canvas units in from every edge.
    static void Stretch(GameObject& element, float inset = 0.0f);
    /// A centred basic text.
    static Text* MakeText(Engine& engine, GameObject& parent, const std::string& name,
                          const std::string& text, glm::vec2 position, glm::vec2 size,
                          int fontSize);
};

}  // namespace sw::game
