#pragma once

namespace sw {
class Collider;
class Collision;
}  // namespace sw

namespace sw::physics_detail {

enum class TriggerHook { Enter, Exit };
enum class CollisionHook { Enter, Stay, Exit };

/// Sends a trigger hook about `other` to the live components of the receiver's object and,
/// when the receiver belongs to a body on another object, to that object's too.
void SendTrigger(Collider& receiver, Collider& other, TriggerHook hook);
/// Sends OnCollisionEnter, Stay or Exit the same way.
void SendCollision(Collider& receiver, Collision& collision,
                   CollisionHook hook = CollisionHook::Enter);

}  // namespace sw::physics_detail
