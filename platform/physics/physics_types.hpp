#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

#include "platform/core/ref.hpp"

namespace sw {

class Collider;
class Rigidbody;
class Transform;

/// How a force given to a rigid body is applied.
enum class ForceMode {
    Force,           ///< newtons, acting over the next step
    Acceleration,    ///< m/s², acting over the next step whatever the mass
    Impulse,         ///< N·s, an instant change of momentum at the next step
    VelocityChange,  ///< m/s, an instant change of velocity at the next step whatever the mass
};

/// Whether a query sees trigger volumes.
enum class TriggerQuery {
    Collide,  ///< triggers count as hits (the game's own ground rays)
    Ignore,   ///< triggers are looked through (wheels, cameras)
};

/// Every layer; the default mask of queries.
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

/// The colliders found once near a place (PhysicsWorld::GatherNear), so that many short
/// rays cast there in the same step test only those: a vehicle's wheels.
struct RayCandidates {
    std::vector<const void*> objects;  ///< the world's own objects, in broadphase order
    std::uint64_t step = ~0ull;        ///< the physics step they were gathered for
};

/// What a ray or sweep looks for.
struct RayQuery {
    TriggerQuery triggers = TriggerQuery::Collide;
    /// Bit n set: colliders on layer n can be hit.
    std::uint32_t layerMask = kAllLayers;
    /// Colliders on this object or its descendants are looked through (the caster's own body).
    const Transform* ignore = nullptr;
    /// Rays only: test just these (gathered with the same filter) instead of the world.
    const RayCandidates* among = nullptr;
};

/// The first thing a ray met.
struct RaycastHit {
    glm::vec3 point{0.0f};   ///< world position of the hit, metres
    glm::vec3 normal{0.0f};  ///< world surface normal at the hit, unit length
    float distance = 0.0f;   ///< from the ray's origin, metres
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;  ///< the body the collider moves with, null for static ones
};

/// One point where two colliders touch.
struct ContactPoint {
    glm::vec3 point{0.0f};    ///< world position, metres
    glm::vec3 normal{0.0f};   ///< unit normal, pointing from the other collider towards this one
    float separation = 0.0f;  ///< negative when the shapes overlap, metres
};

}  // namespace sw
