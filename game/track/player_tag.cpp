/*
 * Answers tag and body questions about a collider for the trigger components.
 */
#include "game/track/player_tag.hpp"

#include "platform/core/game_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"

namespace sw::game {

bool PlayerTag::Is(const Collider& other) {
    return other.gameObject().CompareTag(kTag);
}

bool PlayerTag::Contains(const Collider& other) {
    // A match at position 0 counts too, since only `npos` means absent; case matters.
    return other.gameObject().tag().find(kTag) != std::string::npos;
}

Rigidbody* PlayerTag::BodyOf(const Collider& other) {
    return other.attachedRigidbody();
}

}  // namespace sw::game
