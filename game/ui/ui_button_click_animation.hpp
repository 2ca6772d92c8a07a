#pragma once

#include "platform/core/component.hpp"
#include "platform/ui/pointer_handler.hpp"

namespace sw::game {

/// The press bounce of ButtonClickEffect, on its own object.
class UIButtonClickAnimation : public Component, public PointerHandler {
  public:
    std::uint8_t HandledPointerEvents() const override { return kPointerDown | kPointerUp; }
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override {}
};

}  // namespace sw::game
