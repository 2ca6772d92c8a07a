#include "game/services/ad_controller.hpp"

#include "platform/core/component_registry.hpp"

namespace sw::game {

AdController* AdController::Instance = nullptr;

SW_REGISTER_COMPONENT(AdController) {}

void AdController::OnCreate() { Instance = this; }

void AdController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace sw::game
