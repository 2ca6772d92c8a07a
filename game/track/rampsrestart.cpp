#include "game/track/rampsrestart.hpp"

#include "platform/core/component_registry.hpp"
#include "platform/core/game_object.hpp"
#include "platform/tween/messages.hpp"

namespace sw::game {

SW_REGISTER_COMPONENT(Rampsrestart) {
    t.Field("moves", &Rampsrestart::moves);
    RegisterMessage("Restart", &Rampsrestart::Restart);
}

void Rampsrestart::Restart() {
    ++restartCount_;
    // A reset is rare and the movers are of several kinds, so they are reached by name.
    for (const auto& move : moves) {
        if (GameObject* object = move.Get(); object && object != &gameObject())
            SendMessage(*object, "Restart");
    }
}

}  // namespace sw::game
