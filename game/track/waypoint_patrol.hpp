#pragma once

#include <glm/glm.hpp>

#include <array>

#include "platform/core/component.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/ref.hpp"

namespace sw::game {

/// A vehicle driving round four waypoints for ever: on each leg it faces that leg's
/// heading and drives straight at the leg's waypoint; on arriving, the next leg starts.
/// The patrolling cars and planes differ only in their headings.
class WaypointPatrol : public Component {
  public:
    /// Units per second along a leg.
    static constexpr float kSpeed = 10.0f;
    /// Squared distance (units²) below which the vehicle stands on a waypoint.
    static constexpr float kArrived = 1e-10f;

    Ref<GameObject> TargetObject1;
    Ref<GameObject> TargetObject2;
    Ref<GameObject> TargetObject3;
    Ref<GameObject> TargetObject4;
    // Which leg runs; the level data switches on the first.
    bool _IsBoolTargetObject1 = false;
    bool _IsBoolTargetObject2 = false;
    bool _IsBoolTargetObject3 = false;
    bool _isBoolTargetObject4 = false;

    /// Serves the active legs in order 1..4 for a frame of `dt` seconds. A leg reached
    /// hands over to the next, which is served in the same pass if it comes later; leg 1
    /// after leg 4 waits for the next pass. `headings` are each leg's Euler angles.
    void Patrol(const std::array<glm::vec3, 4>& headings, float dt);

    template <class T>
    static void Describe(TypeBuilder<T>& t) {
        t.Field("TargetObject1", &WaypointPatrol::TargetObject1)
            .Field("TargetObject2", &WaypointPatrol::TargetObject2)
            .Field("TargetObject3", &WaypointPatrol::TargetObject3)
            .Field("TargetObject4", &WaypointPatrol::TargetObject4)
            .Field("_IsBoolTargetObject1", &WaypointPatrol::_IsBoolTargetObject1)
            .Field("_IsBoolTargetObject2", &WaypointPatrol::_IsBoolTargetObject2)
            .Field("_IsBoolTargetObject3", &WaypointPatrol::_IsBoolTargetObject3)
            .Field("_isBoolTargetObject4", &WaypointPatrol::_isBoolTargetObject4);
    }
};

}  // namespace sw::game
