/*
 * Holds the helicopter at its start until a flag is set, then eases it towards its end position in
 * physics steps. Creation publishes the instance through which HeliCopterMovement sets that flag.
 */
#include "game/track/move_heli_copter.hpp"

#include <algorithm>

#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"

namespace sw::game {

MoveHeliCopter* MoveHeliCopter::Instance = nullptr;

SW_REGISTER_COMPONENT(MoveHeliCopter) {
    t.Field("HeliCopterStartPos", &MoveHeliCopter::HeliCopterStartPos)
        .Field("HeliCopterEndPos", &MoveHeliCopter::HeliCopterEndPos)
        .Field("_IsMoveHeli", &MoveHeliCopter::_IsMoveHeli);
}

void MoveHeliCopter::OnCreate() {
    Instance = this;
}

void MoveHeliCopter::OnStart() {
    // With the flag already set, the flight begins from wherever the object was placed.
    if (!_IsMoveHeli) transform().position(HeliCopterStartPos);
}

void MoveHeliCopter::OnPhysicsStep() {
    if (!_IsMoveHeli) return;
    // The cap keeps a very long step from overshooting the end. A 0.02 s step covers 2 % of the
    // way still left.
    const float share = std::min(1.0f, kFollowRate * static_cast<float>(clock().fixedDeltaTime()));
    const glm::vec3 next = glm::mix(transform().position(), HeliCopterEndPos, share);
    // A kinematic body on the helicopter follows its transform, so it pushes what it meets.
    transform().position(next);
}

void MoveHeliCopter::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace sw::game
