/*
 * Scrolls a row of equal cells by moving the container's local x, which falls as later children
 * reach the middle. OnStart collects the children; the pointer handlers shift the container while
 * isDraging is set, and EndDrag turns the last step into a targetPosition. OnLateUpdate then eases
 * towards that target, and also replaces it when key or gamepad focus lands on a child. isDraging
 * decides which side owns the position.
 */
#include "game/menus/gui_scroll_child_center.hpp"

#include <cmath>

#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/grid_layout.hpp"
#include "platform/ui/ui_focus.hpp"

namespace sw::game {

SW_REGISTER_COMPONENT(GUI_ScrollChildCenter) {
    t.Field("content", &GUI_ScrollChildCenter::content)
        .Field("isDraging", &GUI_ScrollChildCenter::isDraging)
        .Field("currentMoveSpeed", &GUI_ScrollChildCenter::currentMoveSpeed);
}

float GUI_ScrollChildCenter::CellWidth() const {
    const GameObject* box = content.Get();
    const GridLayout* grid = box ? box->GetComponent<GridLayout>() : nullptr;
    return grid ? grid->cellSize.x : 0.0f;
}

// Slots run leftwards one cell apart: with cells 200 wide, children 0, 1 and 2 are centred at
// -100, -300 and -500. Both searches in EndDrag rely on this falling order.
float GUI_ScrollChildCenter::SlotX(int index) const {
    const float w = CellWidth();
    return -w / 2.0f - w * static_cast<float>(index);
}

glm::vec3 GUI_ScrollChildCenter::GetTargetPosition(int index) const {
    const int n = static_cast<int>(childs.size());
    if (index < 0 || n == 0) return {-CellWidth() / 2.0f, 0.0f, 0.0f};
    if (index >= n) return {-CellWidth() * static_cast<float>(n), 0.0f, 0.0f};
    return {SlotX(index), 0.0f, 0.0f};
}

void GUI_ScrollChildCenter::OnStart() {
    childs.clear();
    if (GameObject* box = content.Get()) {
        for (Transform* child : box->transform().children())
            childs.emplace_back(&child->gameObject());
    }
    // Nothing snaps until the first drag has ended: the scene's own placement stands.
    isDraging = true;
}

void GUI_ScrollChildCenter::BeginDrag(glm::vec2 position) {
    isDraging = true;
    pointerPosition = position;
}

void GUI_ScrollChildCenter::Drag(glm::vec2 position) {
    if (!isDraging) return;
    const float dx = position.x - pointerPosition.x;
    if (GameObject* box = content.Get()) {
        glm::vec3 p = box->transform().localPosition();
        // At a frame time of 0.025 s the factor is 40 * 0.025 = 1, so 8 pixels of drag move the
        // container by 8.
        p.x += kDragGain * dx * static_cast<float>(engine().clock().deltaTime());
        box->transform().localPosition(p);
    }
    currentMoveSpeed = dx;
    pointerPosition = position;
}

void GUI_ScrollChildCenter::EndDrag(glm::vec2) {
    targetPosition = glm::vec3(0.0f);
    float s = currentMoveSpeed;
    // With 200-wide cells and x = -250, a last step of -15 goes on to the slot at -300. A step of
    // -4 is flipped to 4 and goes back to the slot at -100.
    if (std::fabs(s) < kFlickSpeed) s = -s;
    currentMoveSpeed = s;
    const GameObject* box = content.Get();
    const float x = box ? box->transform().localPosition().x : 0.0f;
    const int n = static_cast<int>(childs.size());
    if (n > 0) {
        if (s < 0) {
            int chosen = n - 1;
            for (int i = 0; i < n; ++i) {
                if (SlotX(i) <= x) {
                    chosen = i;
                    break;
                }
            }
            targetPosition = {SlotX(chosen), 0.0f, 0.0f};
        } else {
            int chosen = 0;
            for (int i = n - 1; i >= 0; --i) {
                if (SlotX(i) >= x) {
                    chosen = i;
                    break;
                }
            }
            targetPosition = {SlotX(chosen), 0.0f, 0.0f};
        }
    }
    isDraging = false;
}

void GUI_ScrollChildCenter::OnLateUpdate() {
    GameObject* box = content.Get();
    if (!box) return;
    // A child the keys or the gamepad have just moved to glides to the middle, as a drag
    // would take it; between moves the fingers have the list.
    UiFocus& focus = UiFocus::For(engine());
    if (Button* focused = focus.focused();
        focused && focus.visible() && focused != followed_.Get()) {
        // Remembering the button makes each focus change act once; otherwise the target would be
        // reset every frame and a drag could not take over.
        followed_ = Ref<Button>(focused);
        for (std::size_t i = 0; i < childs.size(); ++i) {
            const GameObject* child = childs[i].Get();
            if (child && focused->gameObject().transform().IsChildOf(child->transform())) {
                targetPosition = GetTargetPosition(static_cast<int>(i));
                isDraging = false;
            }
        }
    }
    if (isDraging) return;
    glm::vec3 p = box->transform().localPosition();
    if (p.x == targetPosition.x && p.z == targetPosition.z) return;
    const float dt = static_cast<float>(engine().clock().deltaTime());
    // At 0.02 s a frame covers a tenth of what is left, so a gap of 100 shrinks by 10, then by 9.
    // y keeps its value.
    p.x += (targetPosition.x - p.x) * dt * kSnapRate;
    p.z += (targetPosition.z - p.z) * dt * kSnapRate;
    box->transform().localPosition(p);
}

}  // namespace sw::game
