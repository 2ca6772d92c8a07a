/*
 * Defines the main menu's instance pointer and registers its component type.
 */
#include "game/ui/tween_menu.hpp"

namespace sw::game {

Tween_Menu* Tween_Menu::_instance = nullptr;

SW_REGISTER_COMPONENT(Tween_Menu) {
    DescribePageTween(t);
}

}  // namespace sw::game
