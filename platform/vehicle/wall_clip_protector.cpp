/*
 * Casts a ray from the point looked at towards the camera and, on a hit, moves the camera back
 * along that line.
 */
#include "platform/vehicle/wall_clip_protector.hpp"

#include <algorithm>

#include "platform/core/component_registry.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/vehicle/follow_camera.hpp"

namespace sw {

bool WallClipProtector::Protect(FollowCamera& camera, const glm::vec3& lookAt) {
    Transform* target = camera.target.Get();
    if (!target) return false;
    Transform& view = camera.transform();
    const glm::vec3 toCamera = view.position() - lookAt;
    const float length = glm::length(toCamera);
    // Also rules out dividing by a zero length below.
    if (length <= minDistance) return false;
    // Looking out from the vehicle: its own parts and trigger volumes never block.
    const RayQuery query{.triggers = TriggerQuery::Ignore, .ignore = target};
    RaycastHit hit;
    if (!PhysicsWorld::For(engine()).Raycast(lookAt, toCamera, length, hit, query)) return false;
    const glm::vec3 unit = toCamera / length;
    // With the defaults a hit at 3 m puts the camera at 2.75 m. A hit at 0.6 m would give 0.35, so
    // minDistance wins and the gap shrinks below the margin.
    view.position(lookAt + unit * std::max(minDistance, hit.distance - margin));
    return true;
}

SW_REGISTER_COMPONENT(WallClipProtector) {
    t.Field("margin", &WallClipProtector::margin)
        .Field("minDistance", &WallClipProtector::minDistance);
}

}  // namespace sw
