#pragma once

#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw {

class Engine;
class Transform;

/// The player's choice of chase view, applied to every follow camera on top of the game's
/// own distance and height (a setting, not game state): scales of 1 are the game's view.
struct FollowCameraPreset {
    float distanceScale = 1.0f;
    float heightScale = 1.0f;
    /// Scales the point looked at above the target: a camera that stands farther back or
    /// higher aims higher, so the target stays low in the picture with the way ahead above.
    float lookHeightScale = 1.0f;
    /// The engine's preset, made with the game's view on first use.
    static FollowCameraPreset& For(Engine& engine);
    /// The presets a player picks from by name: "near" (the game's view), "far", "high".
    static const std::vector<std::string>& Names();
    /// The preset called `name`; throws std::invalid_argument naming it and the choices.
    static FollowCameraPreset Named(const std::string& name);
};

/// Keeps its object behind a target (the vehicle) at `distance` and `height`, looking at
/// it. Its heading follows the target's smoothly; other code can turn it about the world
/// vertical (Turn), and while `jumping` is set it keeps its own heading instead of swinging
/// back behind the target. A WallClipProtector on the same object (or below it) is asked
/// to keep walls out of the view after every placement.
class FollowCamera : public Component {
  public:
    Ref<Transform> target;
    /// Metres behind the target, along the ground.
    float distance = 4.0f;
    /// Metres above the target.
    float height = 2.5f;
    /// How fast the heading follows the target's (1/s).
    float rotationDamping = 3.0f;
    /// How fast the height follows the target's (1/s).
    float heightDamping = 3.0f;
    /// The point looked at, metres above the target's origin.
    float lookHeight = 0.8f;
    /// Set over jumps: the heading stays the camera's own.
    bool jumping = false;

    /// Follows `newTarget` from now on; keeps the current heading when jumping.
    void SetTarget(Transform* newTarget);
    /// Turns the camera's heading about the world vertical, degrees (positive clockwise
    /// seen from above).
    void Turn(float degrees);
    /// The camera's heading about the world vertical, degrees.
    float heading() const { return heading_; }
    /// Places the camera at once, without smoothing.
    void Snap();

    void OnLateUpdate() override;

  private:
    void Place(float seconds, bool snap);

    float heading_ = 0.0f;
    float currentHeight_ = 0.0f;
    bool placed_ = false;
};

}  // namespace sw
