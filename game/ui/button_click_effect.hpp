#pragma once

#include "platform/core/component.hpp"
#include "platform/ui/pointer_handler.hpp"

namespace sw::game {

/// Press bounce of a button: on pointer down it shrinks to 90 % in 0.1 s and bounces back
/// to full size in 0.25 s. The button's own action does not wait for it.
class ButtonClickEffect : public Component, public PointerHandler {
  public:
    void OnStart() override { _obj = &gameObject(); }

    std::uint8_t HandledPointerEvents() const override { return kPointerDown | kPointerUp; }
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override {}

  private:
    friend struct ButtonClickEffectFields;
    Ref<GameObject> _obj;  // its own object, taken when the scene starts
};

/// Requests the press bounce on `object`.
void RequestPressBounce(GameObject& object);

}  // namespace sw::game
