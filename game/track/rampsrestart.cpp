/*
 * Passes one "Restart" message on to each movement animation in its list.
 */
#include "game/track/rampsrestart.hpp"

#include "game/track/movement_animation.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/tween/messages.hpp"

namespace sw::game {

SW_REGISTER_COMPONENT(Rampsrestart) {
    t.Field("moves", &Rampsrestart::moves);
    RegisterMessage("Restart", &Rampsrestart::Restart);
}

void Rampsrestart::Restart() {
    // Counted before the loop, so a call with an empty list still adds one.
    ++restartCount_;
    for (const Ref<MovementAnimation>& move : moves) {
        if (MovementAnimation* animation = move.Get()) animation->Restart();
    }
}

}  // namespace sw::game
