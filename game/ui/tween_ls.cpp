/*
 * Defines the instance pointer, registers the page, and on enable refreshes the completion record
 * if LevelComplettion has an instance.
 */
#include "game/ui/tween_ls.hpp"

#include "game/play/level_complettion.hpp"

namespace sw::game {

Tween_LS* Tween_LS::_instance = nullptr;

SW_REGISTER_COMPONENT(Tween_LS) {
    DescribePageTween(t);
}

void Tween_LS::OnEnable() {
    if (LevelComplettion::_instance) LevelComplettion::_instance->enablesFunction();
}

}  // namespace sw::game
