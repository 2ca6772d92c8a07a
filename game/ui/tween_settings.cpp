/*
 * Defines the settings page's instance pointer and registers its component type.
 */
#include "game/ui/tween_settings.hpp"

namespace sw::game {

Tween_Settings* Tween_Settings::_instance = nullptr;

SW_REGISTER_COMPONENT(Tween_Settings) {
    DescribePageTween(t);
}

}  // namespace sw::game
