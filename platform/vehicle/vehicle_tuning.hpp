#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "platform/core/field_traits.hpp"

namespace sw {

/// Which wheels the engine turns.
enum class DriveWheels { Rear = 0, Front = 1, All = 2 };

/// How a vehicle drives: the knobs a vehicle's data file sets ("tuning": { ... }). The
/// defaults make a 1.2 t hatchback that tops out at 30 m/s.
struct VehicleTuning {
    float mass = 1200.0f;  ///< kg, given to the body
    glm::vec3 centerOfMass{0.0f, -0.3f,
                           0.05f};  ///< metres from the object's origin; low keeps it upright
    float topSpeed = 30.0f;         ///< m/s forward
    float reverseTopSpeed = 8.0f;   ///< m/s backward
    float engineForce = 9000.0f;    ///< N at the road, all driven wheels together, from rest
    /// Share of `engineForce` (y) by share of top speed (x), points in rising x; 0 past the last.
    std::vector<glm::vec2> engineCurve{{0.0f, 1.0f}, {0.5f, 0.9f}, {0.9f, 0.55f}, {1.0f, 0.0f}};
    DriveWheels drive = DriveWheels::Rear;
    float brakeForce = 15000.0f;     ///< N, all wheels together
    float handbrakeForce = 7000.0f;  ///< N, rear wheels together
    float grip = 1.3f;               ///< tyre friction coefficient
    float handbrakeGrip = 0.45f;     ///< share of rear grip left while the handbrake is on
    float tyreStiffness =
        0.5f;  ///< share of a wheel's side slip its tyre cancels each substep (0..1)
    float maxSteerAngle = 32.0f;           ///< degrees, at standstill
    float highSpeedSteerAngle = 8.0f;      ///< degrees, at top speed
    float steerSpeed = 5.0f;               ///< steering input change per second
    float wheelRadius = 0.34f;             ///< metres
    float suspensionTravel = 0.3f;         ///< metres from full droop to full bump
    float suspensionStiffness = 35000.0f;  ///< N/m per wheel
    float suspensionDamping = 3800.0f;     ///< N·s/m per wheel
    float maxSuspensionForce = 60000.0f;   ///< N per wheel, so hard landings cannot throw the car
    float antiRoll = 9000.0f;              ///< N/m between an axle's wheels
    float rollInfluence =
        0.35f;  ///< 0: tyre forces act at the centre of mass height, 1: at the road
    float rollingResistance = 0.015f;  ///< share of the load
    float airDrag = 0.4f;              ///< N per (m/s)²
    float downforce = 1.5f;            ///< N per (m/s)², while on the ground
    float airUpright = 4.0f;      ///< in the air: turn rate towards level per radian of tilt (1/s)
    float airSpinDamping = 1.5f;  ///< in the air: share of roll and pitch spin removed per second
    float airControl = 1.5f;      ///< in the air: yaw rate from full steering (rad/s)
    float coastBrake = 0.04f;     ///< brake share while the vehicle cannot be driven
    // Where the wheels sit when the controller has no wheel objects (object space, metres).
    float trackWidth = 1.55f;
    float wheelBase = 2.55f;
    float wheelHeight = -0.3f;  ///< wheel centres at rest, below the origin
};

/// Share of `engineForce` at `speedShare` (speed / top speed) along `curve`.
float EngineCurveAt(const std::vector<glm::vec2>& curve, float speedShare);

/// Blueprint form: an object with any of the fields above by name.
template <>
struct FieldTraits<VehicleTuning> {
    static bool Check(const Json& v, FieldCheck& c);
    static void Set(VehicleTuning& m, const Json& v, const FieldContext& ctx);
    static Json Get(const VehicleTuning& m, const DumpContext& ctx);
};

}  // namespace sw
