#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/pointer_handler.hpp"

namespace sw {
class Button;
}

namespace sw::game {

/// A horizontal list that a finger drags and that, after the release, glides until one of
/// its children sits in the middle: a quick last step carries on to the next child in the
/// direction of the drag, a slow one settles back on the nearest child behind it. The
/// container lays its children out in a grid of equal cells.
class GUI_ScrollChildCenter : public Component, public PointerHandler {
  public:
    /// Pixels of the last drag step below which a release settles backwards.
    static constexpr float kFlickSpeed = 10.0f;
    /// Container movement per pixel of drag per second of frame time.
    static constexpr float kDragGain = 40.0f;
    /// Fraction of the way to the target covered per second of frame time.
    static constexpr float kSnapRate = 5.0f;

    Ref<GameObject> content;              ///< the scrolled container with a grid layout
    std::vector<Ref<GameObject>> childs;  ///< the container's children, taken at the start
    bool isDraging = false;
    glm::vec2 pointerPosition{0.0f};
    float currentMoveSpeed = 0.0f;  ///< pixels, the last drag step
    glm::vec3 targetPosition{0.0f};

    void OnStart() override;
    void OnLateUpdate() override;

    std::uint8_t HandledPointerEvents() const override { return kBeginDrag | kDrag | kEndDrag; }
    void OnBeginDrag(const PointerEvent& e) override { BeginDrag(e.position); }
    void OnDrag(const PointerEvent& e) override { Drag(e.position); }
    void OnEndDrag(const PointerEvent& e) override { EndDrag(e.position); }

    /// The drag begins, continues and ends at a pointer position (pixels).
    void BeginDrag(glm::vec2 position);
    void Drag(glm::vec2 position);
    void EndDrag(glm::vec2 position);

    /// The container position that centres child `index`.
    glm::vec3 GetTargetPosition(int index) const;
    /// Kept for the scene data that calls it; centring follows the drags alone.
    void SetCenter(int) {}

  private:
    float CellWidth() const;
    Ref<Button> followed_;  ///< the focused button the list last moved to
    float SlotX(int index) const;
};

}  // namespace sw::game
