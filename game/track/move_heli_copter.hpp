#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.hpp"

namespace sw::game {

/// The level's helicopter: it waits at `HeliCopterStartPos` until the helicopter trigger
/// sets `_IsMoveHeli`, then flies towards `HeliCopterEndPos`, covering a `kFollowRate × step`
/// share of the remaining way each physics step, so it lifts off briskly and settles at the
/// end (about 95 % of the way in 3 s, long enough to be watched). Reached through `Instance`.
class MoveHeliCopter : public Component {
  public:
    /// Share of the remaining way per second of flight (applied per physics step).
    static constexpr float kFollowRate = 1.0f;

    static MoveHeliCopter* Instance;

    /// World positions.
    glm::vec3 HeliCopterStartPos{0.0f};
    glm::vec3 HeliCopterEndPos{0.0f};
    /// Set by the helicopter trigger when the vehicle comes near.
    bool _IsMoveHeli = false;

    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsStep() override;
    void OnDestroy() override;
};

}  // namespace sw::game
