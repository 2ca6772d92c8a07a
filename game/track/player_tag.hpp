#pragma once

namespace sw {
class Collider;
class Rigidbody;
}  // namespace sw

namespace sw::game {

/// How the track pieces recognise the vehicle: by the tag of the collider's object.
class PlayerTag {
  public:
    /// The vehicle's tag.
    static constexpr const char* kTag = "Player";

    /// The collider's tag is exactly "Player".
    static bool Is(const Collider& other);
    /// The collider's tag has "Player" somewhere in it ("PlayerGhost" too).
    static bool Contains(const Collider& other);
    /// The vehicle's root body: the nearest rigid body on the collider's object or above.
    static Rigidbody* BodyOf(const Collider& other);
};

}  // namespace sw::game
