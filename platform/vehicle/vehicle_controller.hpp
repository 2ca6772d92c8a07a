#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cstdint>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/sibling_ref.hpp"
#include "platform/physics/physics_types.hpp"
#include "platform/vehicle/vehicle_controls.hpp"
#include "platform/vehicle/vehicle_tuning.hpp"

namespace sw {

class Collider;
class PhysicsWorld;
class Rigidbody;
class Transform;

/// The four wheels, in the order the game tests them.
enum class WheelPosition { RearLeft = 0, RearRight = 1, FrontLeft = 2, FrontRight = 3 };

/// What one wheel knows after the last physics step.
struct WheelState {
    bool grounded = false;
    glm::vec3 point{0.0f};     ///< where the tyre meets the ground (world, metres)
    glm::vec3 normal{0.0f};    ///< ground normal there
    Ref<Collider> ground;      ///< what it stands on
    float compression = 0.0f;  ///< 0 = fully extended .. 1 = fully compressed
    float load = 0.0f;         ///< suspension force, N
    float steerAngle = 0.0f;   ///< degrees, positive to the right
    float spinAngle = 0.0f;    ///< degrees of roll, for drawing
};

/// A car on four ray-cast wheels with suspension, engine, brakes, handbrake and steering.
/// Needs a dynamic Rigidbody on its object (it sets the body's mass and centre of mass
/// from the tuning). It reads only `controls`, which controllers write; it acts inside
/// every physics substep. With `canControl` off or the component disabled the wheels still
/// carry the car, but no drive input is taken and it rolls to a stop.
class VehicleController : public Component {
  public:
    VehicleTuning tuning;
    /// Written by the player's input, the autopilot or a replay.
    VehicleControls controls;
    /// The enabled flag of driving: off, the vehicle takes no drive input.
    bool canControl = true;
    /// Optional wheel objects: their positions place the wheels and they are turned and
    /// moved for drawing. Missing ones take the tuning's track and wheel base.
    Ref<Transform> rearLeft, rearRight, frontLeft, frontRight;

    /// The wheel's state after the last step.
    const WheelState& wheel(WheelPosition position) const {
        return wheels_[static_cast<std::size_t>(position)];
    }
    /// True when the wheel touched ground in the last step.
    bool WheelGrounded(WheelPosition position) const { return wheel(position).grounded; }
    /// Any wheel on the ground.
    bool AnyWheelGrounded() const;
    /// All four wheels on the ground.
    bool AllWheelsGrounded() const;
    /// Forward speed, m/s (negative when rolling backwards).
    float ForwardSpeed() const;
    /// Speed over ground, m/s.
    float Speed() const;
    /// The steering limit at the current speed, degrees.
    float SteerLimit() const;
    Rigidbody* body() const;

    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsStep() override;
    void OnDestroy() override;

  private:
    struct Wheel {
        glm::vec3 anchor{0.0f};  ///< wheel centre at half travel, object space
        glm::quat baseRotation{1, 0, 0, 0};
        bool front = false;
        bool left = false;
        float compression = 0.0f;  ///< metres, last substep
    };

    void ApplyTuningToBody();
    void PlaceWheels();
    void Substep(PhysicsWorld& world, double seconds);
    void Latch();
    void InAir(Rigidbody& rb, const glm::quat& rotation, float seconds);
    void UpdateWheelObjects(float seconds);

    std::array<Wheel, 4> geometry_{};
    std::array<WheelState, 4> wheels_{};
    float steer_ = 0.0f;       // input after steering speed, −1..1
    float steerAngle_ = 0.0f;  // degrees
    float driveForce_ = 0.0f;  // N, all driven wheels, signed along the car's forward
    float brakeForce_ = 0.0f;  // N, all wheels
    bool handbrake_ = false;
    std::uint64_t latchedStep_ = 0;
    RayCandidates near_;  // what the wheels' rays can meet in this step
    // Read several times every substep, and by the HUD and the autopilot every frame.
    mutable SiblingRef<Rigidbody> body_;
    int listener_ = 0;
    bool placed_ = false;
};

}  // namespace sw
