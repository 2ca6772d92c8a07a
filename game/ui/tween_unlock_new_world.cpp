/*
 * Defines the new-world pop-up's instance pointer and registers it through DescribePageTween.
 */
#include "game/ui/tween_unlock_new_world.hpp"

namespace sw::game {

Tween_UnlockNewWorld* Tween_UnlockNewWorld::_instance = nullptr;

SW_REGISTER_COMPONENT(Tween_UnlockNewWorld) {
    DescribePageTween(t);
}

}  // namespace sw::game
