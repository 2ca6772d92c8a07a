/*
 * Defines the pop-up's instance pointer and registers it through DescribePageTween.
 */
#include "game/ui/tween_coins_reward.hpp"

namespace sw::game {

Tween_CoinsReward* Tween_CoinsReward::_instance = nullptr;

SW_REGISTER_COMPONENT(Tween_CoinsReward) {
    DescribePageTween(t);
}

}  // namespace sw::game
