/*
 * Defines the page's instance pointer and registers it through DescribePageTween.
 */
#include "game/ui/tween_2xlc.hpp"

namespace sw::game {

Tween_2XLC* Tween_2XLC::_instance = nullptr;

SW_REGISTER_COMPONENT(Tween_2XLC) {
    DescribePageTween(t);
}

}  // namespace sw::game
