#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/physics/physics_types.hpp"

namespace sw {
class Collider;
class PhysicsWorld;
class Transform;
}  // namespace sw

namespace sw::game {

/// The vehicle's trigger handler: turns the level's marked trigger volumes into game
/// events (finish, fail, save points, particle zones, the finish camera, the save-point
/// help) and measures every physics step whether the body stands on ground. Reached
/// through `Instance`.
class CollisionHandler : public Component {
  public:
    static CollisionHandler* Instance;

    /// Seconds from a fail before any save point to the level-fail page.
    static constexpr double kFailPageDelay = 0.2;
    /// Seconds from a fail after a save point to the revive page.
    static constexpr double kRevivePageDelay = 1.0;
    /// Seconds from the finish camera trigger to the level-complete flow.
    static constexpr double kLevelCompleteDelay = 3.5;
    /// Seconds the save-point glass stays lit.
    static constexpr double kGlassRestoreDelay = 5.0;
    /// Glass colour while a save point is fresh, and at rest (r, g, b, alpha).
    static constexpr glm::vec4 kSavedGlassColor{1.0f, 0.2f, 0.0f, 1.0f};
    static constexpr glm::vec4 kGlassColor{0.1473389f, 0.7264151f, 0.7264151f, 1.0f};

    /// Four points on the vehicle; each casts a ground ray along its own down direction.
    std::vector<Ref<Transform>> raycastPosition;
    /// Metres.
    float raycastLenght = 1.0f;
    /// A save point has been passed in this run.
    bool _IsSavePointTouched = false;
    /// The trigger volume of the last save point.
    Ref<Collider> _colGlobal;
    /// The last ray hit.
    RaycastHit hit;

    void OnCreate() override;
    void OnDestroy() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    /// Puts the save-point glass back to its resting colour.
    void ColorChangeBackInvoke();

    /// True when a trigger's tag `tag` carries the mark `mark` (tags are tested with
    /// "contains", so "SavePointHelp" is also a "SavePoint").
    static bool HasMark(const std::string& tag, const std::string& mark);

  private:
    bool RayCounts(PhysicsWorld& world, const Transform& point);
    void Freeze();

    /// What the step's rays can meet: gathered once for all of them, since testing the
    /// whole world's tree for each ray cost more than the rest of this script.
    RayCandidates near_;
};

}  // namespace sw::game
