/*
 * Releases the parent's rigidbody to gravity when any collider enters.
 */
#include "game/track/concrete_handler.hpp"

#include "platform/core/component_registry.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/rigidbody.hpp"

namespace sw::game {

SW_REGISTER_COMPONENT(ConcreteHandler) {}

void ConcreteHandler::OnTriggerEnter(Collider&) {
    Transform* parent = transform().parent();
    // The body is looked for on the parent, not on this object; with no parent, or no body there,
    // the entry is ignored.
    Rigidbody* body = parent ? parent->gameObject().GetComponent<Rigidbody>() : nullptr;
    if (!body) return;
    body->isKinematic = false;
    body->useGravity = true;
}

}  // namespace sw::game
