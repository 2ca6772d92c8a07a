/*
 * Simulates a car as one rigid body carried by four downward rays. OnCreate registers Substep with
 * the physics world; the first substep of a world step calls Latch, which turns the controls into
 * a steering angle and drive and brake forces that hold for the rest of that step. Each substep
 * then casts the wheel rays, works out suspension and tyre impulses from one common state and
 * applies them together, with InAir steadying the body when no wheel touches. OnPhysicsStep uses
 * the resulting wheel states to pose the wheel objects. Wheel arrays share one order throughout:
 * rear left, rear right, front left, front right.
 */
#include "platform/vehicle/vehicle_controller.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"

namespace sw {
namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
// Below this forward speed (m/s) a reversed throttle reverses instead of braking.
constexpr float kGearChangeSpeed = 0.5f;
// Metres added around the wheels' reach when gathering what their rays can meet.
constexpr float kGatherMargin = 1.0f;
// Past the wheel centre the tyre is flat against its rim: a stiff bump stop.
constexpr float kBumpStopFactor = 10.0f;

float Sign(float v) {
    return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
}

}  // namespace

Rigidbody* VehicleController::body() const {
    return body_.Get(gameObject());
}

bool VehicleController::AnyWheelGrounded() const {
    return std::any_of(wheels_.begin(), wheels_.end(),
                       [](const WheelState& w) { return w.grounded; });
}

bool VehicleController::AllWheelsGrounded() const {
    return std::all_of(wheels_.begin(), wheels_.end(),
                       [](const WheelState& w) { return w.grounded; });
}

// Projects the velocity onto the car's nose, so a pure sideways slide counts as 0, as does a
// missing body.
float VehicleController::ForwardSpeed() const {
    Rigidbody* rb = body();
    return rb ? glm::dot(rb->velocity(), rb->LiveRotation() * kForward) : 0.0f;
}

float VehicleController::Speed() const {
    Rigidbody* rb = body();
    return rb ? glm::length(rb->velocity()) : 0.0f;
}

float VehicleController::SteerLimit() const {
    // Blends linearly between the two limits and holds the high-speed one beyond top speed. With
    // limits of 30 and 10 degrees, half of top speed allows 20. Reversing narrows the steering in
    // the same way.
    const float share = tuning.topSpeed > 0.0f
                            ? std::clamp(std::abs(ForwardSpeed()) / tuning.topSpeed, 0.0f, 1.0f)
                            : 0.0f;
    return tuning.maxSteerAngle + (tuning.highSpeedSteerAngle - tuning.maxSteerAngle) * share;
}

void VehicleController::OnCreate() {
    ApplyTuningToBody();
    // Only this world calls Substep, so it is the world the substep runs in: no look-up
    // by type on every substep.
    PhysicsWorld& world = PhysicsWorld::For(engine());
    listener_ =
        world.AddSubstepListener([this, &world](double seconds) { Substep(world, seconds); });
}

void VehicleController::OnDestroy() {
    // The listener captured `this`, so it must be removed before the component goes; with no world
    // found there is nothing to remove.
    if (PhysicsWorld* world = PhysicsWorld::Find(engine())) world->RemoveSubstepListener(listener_);
    listener_ = 0;
}

void VehicleController::OnStart() {
    PlaceWheels();
}

void VehicleController::ApplyTuningToBody() {
    Rigidbody* rb = body();
    // Without a body the car stays inert, as Substep returns early too.
    if (!rb) {
        Log::Error("VehicleController on \"" + Engine::PathOf(gameObject()) +
                   "\" needs a Rigidbody on its object");
        return;
    }
    rb->mass = tuning.mass;
    rb->centerOfMass = tuning.centerOfMass;
}

void VehicleController::PlaceWheels() {
    placed_ = true;
    const std::array<Ref<Transform>*, 4> objects{&rearLeft, &rearRight, &frontLeft, &frontRight};
    const float x = tuning.trackWidth * 0.5f, z = tuning.wheelBase * 0.5f;
    const std::array<glm::vec3, 4> defaults{
        glm::vec3(-x, tuning.wheelHeight, -z), glm::vec3(x, tuning.wheelHeight, -z),
        glm::vec3(-x, tuning.wheelHeight, z), glm::vec3(x, tuning.wheelHeight, z)};
    for (std::size_t i = 0; i < 4; ++i) {
        Wheel& w = geometry_[i];
        // Substep finds the axle's other wheel as `i ^ 1`, which relies on left and right being
        // neighbours here.
        w.front = i >= 2;
        w.left = i % 2 == 0;
        w.anchor = defaults[i];
        if (Transform* t = objects[i]->Get()) {
            // Converted from the world position, so a wheel object need not be a direct child of
            // the car. This must be read before UpdateWheelObjects moves the object, or the
            // suspension offset would end up in the anchor.
            w.anchor = transform().InverseTransformPoint(t->position());
            w.baseRotation = t->localRotation();
        }
    }
}

void VehicleController::Latch() {
    const bool drivable = canControl && enabled();
    const VehicleControls c = drivable ? controls : VehicleControls{};
    const float dt = static_cast<float>(clock().fixedDeltaTime());
    const float target = std::clamp(c.steer, -1.0f, 1.0f);
    const float step = tuning.steerSpeed * dt;
    // Limits how fast the steering input can change: with a steerSpeed of 4 and a step of 0.02 s
    // it moves at most 0.08, so centre to full lock takes 13 steps.
    steer_ += std::clamp(target - steer_, -step, step);
    steerAngle_ = steer_ * SteerLimit();

    const float forward = ForwardSpeed();
    const float throttle = std::clamp(c.throttle, -1.0f, 1.0f);
    driveForce_ = 0.0f;
    brakeForce_ = std::clamp(c.brake, 0.0f, 1.0f) * tuning.brakeForce;
    if (throttle > 0.0f) {
        // Throttle against the direction of travel brakes: rolling back at 3 m/s, full throttle
        // adds the whole brake force and no drive. Once the car is slower than kGearChangeSpeed,
        // the same throttle drives it.
        if (forward < -kGearChangeSpeed) {
            brakeForce_ += throttle * tuning.brakeForce;
        } else if (tuning.topSpeed > 0.0f) {
            driveForce_ =
                throttle * tuning.engineForce *
                EngineCurveAt(tuning.engineCurve, std::max(0.0f, forward) / tuning.topSpeed);
        }
    } else if (throttle < 0.0f) {
        if (forward > kGearChangeSpeed) {
            brakeForce_ += -throttle * tuning.brakeForce;
        } else if (tuning.reverseTopSpeed > 0.0f) {
            driveForce_ = throttle * tuning.engineForce *
                          EngineCurveAt(tuning.engineCurve,
                                        std::max(0.0f, -forward) / tuning.reverseTopSpeed);
        }
    }
    // Replaces the brake force worked out above, so an undriven car slows at the coasting rate.
    if (!drivable) brakeForce_ = tuning.coastBrake * tuning.brakeForce;
    handbrake_ = drivable && c.handbrake;
}

void VehicleController::Substep(PhysicsWorld& world, double seconds) {
    Rigidbody* rb = body();
    if (!rb || rb->isKinematic || !rb->isActiveAndEnabled() || !gameObject().activeInHierarchy())
        return;
    if (!placed_) PlaceWheels();
    // A step may hold several substeps. Latching once per step keeps the steering rate tied to the
    // fixed step and gives all its substeps the same forces.
    if (world.stepCount() != latchedStep_) {
        latchedStep_ = world.stepCount();
        Latch();
    }
    const float h = static_cast<float>(seconds);
    const glm::vec3 position = rb->LivePosition();
    const glm::quat rotation = rb->LiveRotation();
    const glm::vec3 up = rotation * kUp;
    const glm::vec3 forward = rotation * kForward;
    const glm::vec3 com = rb->worldCenterOfMass();
    const float travel = tuning.suspensionTravel, radius = tuning.wheelRadius;
    if (near_.step != world.stepCount()) {
        // The wheels' rays of a whole step stay within this box: the wheels' reach, the
        // car's travel in the step and a metre for obstacles moving towards it.
        float reach = 0.0f;
        for (const Wheel& w : geometry_) reach = std::max(reach, glm::length(w.anchor));
        reach += travel * 1.5f + radius +
                 glm::length(rb->velocity()) * static_cast<float>(clock().fixedDeltaTime()) +
                 kGatherMargin;
        world.GatherNear(position, glm::vec3(reach),
                         {.triggers = TriggerQuery::Ignore, .ignore = &transform()}, near_);
    }
    const RayQuery query{.triggers = TriggerQuery::Ignore, .ignore = &transform(), .among = &near_};

    // Suspension: a ray down from each wheel's top of travel.
    std::array<RaycastHit, 4> hits;
    int grounded = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // The anchor is the wheel centre at half travel, so the ray starts half the travel above
        // it.
        const glm::vec3 top = position + rotation * (geometry_[i].anchor + kUp * (travel * 0.5f));
        WheelState& state = wheels_[i];
        // The collider is checked as well because the ground's velocity is read through it below.
        state.grounded =
            world.Raycast(top, -up, travel + radius, hits[i], query) && hits[i].collider;
        if (!state.grounded) {
            // Cleared so that the anti-roll bar sees a lifted wheel as fully extended.
            geometry_[i].compression = 0.0f;
            state.compression = state.load = 0.0f;
            state.ground.Reset();
            continue;
        }
        ++grounded;
        // With 0.2 m of travel and a 0.3 m radius the ray is 0.5 m long: a hit at 0.5 gives 0, at
        // 0.4 gives 0.1 (half compressed), and at 0.3 or nearer the full 0.2.
        geometry_[i].compression = std::clamp(travel + radius - hits[i].distance, 0.0f, travel);
        state.point = hits[i].point;
        state.normal = hits[i].normal;
        state.ground = hits[i].collider;
        state.compression = travel > 0.0f ? geometry_[i].compression / travel : 1.0f;
    }

    // Each wheel answers for a quarter of the car when the forces that would stop it are worked
    // out.
    const float wheelMass = tuning.mass * 0.25f;
    int driven = 0;
    for (const Wheel& w : geometry_) {
        // For rear drive both comparisons are false on the rear wheels, which makes them match.
        // Wheels in the air are counted too, so their share of the drive is lost rather than
        // passed to the others.
        if (tuning.drive == DriveWheels::All || (tuning.drive == DriveWheels::Front) == w.front)
            ++driven;
    }
    // At most the spring's and the tyre's impulse per wheel, held in place: growing a list
    // for each wheel on every substep cost more than working the impulses out.
    struct WheelImpulses {
        std::array<std::pair<glm::vec3, glm::vec3>, 2> items;
        std::size_t count = 0;
        void push_back(const std::pair<glm::vec3, glm::vec3>& item) { items[count++] = item; }
    };
    std::array<WheelImpulses, 4> impulses;
    for (std::size_t i = 0; i < 4; ++i) {
        WheelState& state = wheels_[i];
        if (!state.grounded) continue;
        const Wheel& w = geometry_[i];
        const RaycastHit& hit = hits[i];
        const glm::vec3 p = hit.point;
        // Measured against the ground's own velocity, so a car standing on a moving surface is
        // carried along instead of braked by it.
        const glm::vec3 relative = rb->GetPointVelocity(p) - world.VelocityAt(*hit.collider, p);

        // Spring, damper and the anti-roll bar against the axle's other wheel.
        const Wheel& partner = geometry_[i ^ 1];
        // Adds to the more compressed side what it takes from the other: at 10000 N/m,
        // compressions of 0.10 and 0.04 m give +600 N and -600 N, which resists body roll.
        const float roll = tuning.antiRoll * (w.compression - partner.compression);
        float force = tuning.suspensionStiffness * w.compression +
                      tuning.suspensionDamping * -glm::dot(relative, up) + roll;
        // Compression is already clamped to full travel here, so this term alone answers any
        // deeper push.
        if (hit.distance < radius)
            force += tuning.suspensionStiffness * kBumpStopFactor * (radius - hit.distance);
        // The ground can push but never pull, hence the floor of 0; the ceiling keeps a hard
        // landing from throwing the car back up.
        force = std::clamp(force, 0.0f, tuning.maxSuspensionForce);
        state.load = force;
        impulses[i].push_back({hit.normal * (force * h), p});

        // Tyre: drive and brakes along the wheel, grip across it, both within the friction circle.
        const glm::vec3 heading =
            w.front ? glm::angleAxis(glm::radians(steerAngle_), up) * forward : forward;
        // Laid into the ground plane so that drive and brakes do not push into or off the surface.
        // If almost nothing is left, the wheel has no rolling direction and keeps just its
        // suspension impulse.
        glm::vec3 along = heading - hit.normal * glm::dot(heading, hit.normal);
        if (glm::dot(along, along) < 1e-8f) continue;
        along = glm::normalize(along);
        const glm::vec3 across = glm::normalize(glm::cross(hit.normal, along));
        const float vAlong = glm::dot(relative, along);
        const float vAcross = glm::dot(relative, across);
        const bool drives =
            tuning.drive == DriveWheels::All || (tuning.drive == DriveWheels::Front) == w.front;
        float longitudinal = drives && driven > 0 ? driveForce_ / static_cast<float>(driven) : 0.0f;
        // The foot brake is split over four wheels, the handbrake over the two rear ones; rolling
        // resistance grows with the wheel's load.
        const float braking = brakeForce_ * 0.25f +
                              (handbrake_ && !w.front ? tuning.handbrakeForce * 0.5f : 0.0f) +
                              tuning.rollingResistance * force;
        // Braking is capped at the force that would just stop this wheel's share of the car within
        // the substep. Without the cap it would overshoot and push the car back and forth at
        // standstill. For 300 kg at 0.01 m/s and a 0.005 s substep the cap is 600 N.
        longitudinal -= Sign(vAlong) * std::min(braking, std::abs(vAlong) * wheelMass / h);
        // At a tyreStiffness of 1 this would cancel the wheel's share of the sideways speed in one
        // substep.
        float lateral = -vAcross * wheelMass / h * tuning.tyreStiffness;
        const float grip =
            tuning.grip * (handbrake_ && !w.front ? tuning.handbrakeGrip : 1.0f) * force;
        const float total = std::sqrt(longitudinal * longitudinal + lateral * lateral);
        // Scales both parts alike, which keeps the force's direction: 3000 N along and 4000 N
        // across make 5000, so a grip of 2500 leaves 1500 and 2000. Hard braking therefore costs
        // cornering force.
        if (total > grip && total > 0.0f) {
            longitudinal *= grip / total;
            lateral *= grip / total;
        }
        // Lifts the point of attack towards the height of the centre of mass. A rollInfluence of 1
        // leaves it at the contact, where tyre forces tip the car fully; 0 puts it level with the
        // centre, where they do not tip it.
        const glm::vec3 at = p + up * (glm::dot(com - p, up) * (1.0f - tuning.rollInfluence));
        impulses[i].push_back({(along * longitudinal + across * lateral) * h, at});
    }
    // Every wheel saw the same state; applying in one go keeps left and right alike.
    for (const WheelImpulses& wheel : impulses) {
        for (std::size_t k = 0; k < wheel.count; ++k)
            rb->ApplyImpulseNow(wheel.items[k].first, wheel.items[k].second);
    }

    const glm::vec3 velocity = rb->velocity();
    const float speed = glm::length(velocity);
    // Drag grows with the square of the speed and acts at the centre of mass, so it adds no spin.
    rb->ApplyImpulseNow(-velocity * (speed * tuning.airDrag * h), com);
    if (grounded > 0) {
        rb->ApplyImpulseNow(-up * (tuning.downforce * speed * speed * h), com);
    } else {
        InAir(*rb, rotation, h);
    }
}

void VehicleController::InAir(Rigidbody& rb, const glm::quat& rotation, float h) {
    // Turn gently towards level and calm the tumble, so a jump lands on its wheels; the
    // player keeps some say over the heading.
    const glm::vec3 up = rotation * kUp;
    const glm::vec3 spin = rb.angularVelocity();
    const float yawRate = glm::dot(spin, kUp);
    // Spin about the world vertical is left out, so righting the car does not fight its heading.
    const glm::vec3 tumble = spin - kUp * yawRate;
    // Rounding can push the dot product just past 1, for which acos returns NaN.
    const float tilt = std::acos(std::clamp(glm::dot(up, kUp), -1.0f, 1.0f));
    glm::vec3 axis = glm::cross(up, kUp);
    const float axisLength = glm::length(axis);
    // The cross product vanishes when the car is level or upside down. Level, the tilt is near 0
    // and the axis hardly matters; upside down, the car's own forward axis rolls it over.
    axis = axisLength > 1e-4f ? axis / axisLength : rotation * kForward;
    // Moves the spin part of the way towards a righting spin proportional to the tilt; the cap at
    // 1 stops a large damping value from overshooting it.
    glm::vec3 delta =
        (axis * (tilt * tuning.airUpright) - tumble) * std::min(1.0f, tuning.airSpinDamping * h);
    if (canControl && enabled()) {
        // Steering sets a wanted yaw rate, approached at 2 per second.
        delta += kUp * ((steer_ * tuning.airControl - yawRate) * std::min(1.0f, 2.0f * h));
    }
    rb.AddAngularVelocityNow(delta);
}

void VehicleController::OnPhysicsStep() {
    UpdateWheelObjects(static_cast<float>(clock().deltaTime()));
}

void VehicleController::UpdateWheelObjects(float seconds) {
    const std::array<Ref<Transform>*, 4> objects{&rearLeft, &rearRight, &frontLeft, &frontRight};
    const float forward = ForwardSpeed();
    for (std::size_t i = 0; i < 4; ++i) {
        WheelState& state = wheels_[i];
        const Wheel& w = geometry_[i];
        state.steerAngle = w.front ? steerAngle_ : 0.0f;
        if (tuning.wheelRadius > 0.0f) {
            // Follows the car's forward speed, not tyre slip, so the wheels also turn under the
            // handbrake and in the air. At 10 m/s with a 0.4 m radius, 0.02 s adds about 28.6
            // degrees; fmod keeps the angle from growing without bound.
            state.spinAngle = std::fmod(
                state.spinAngle + glm::degrees(forward / tuning.wheelRadius * seconds), 360.0f);
        }
        Transform* t = objects[i]->Get();
        if (!t || !placed_) continue;
        const float travel = tuning.suspensionTravel;
        // Runs from half the travel below the anchor, fully extended, to half above it, fully
        // compressed; a wheel in the air hangs at the bottom.
        const float offset = state.grounded ? w.compression - travel * 0.5f : -travel * 0.5f;
        t->position(transform().TransformPoint(w.anchor + kUp * offset));
        // Applied from right to left: roll about the axle, then the object's rest rotation, then
        // steering about the car's up. In another order a steered wheel would wobble as it rolls.
        t->localRotation(glm::angleAxis(glm::radians(state.steerAngle), kUp) * w.baseRotation *
                         glm::angleAxis(glm::radians(state.spinAngle), glm::vec3(1, 0, 0)));
    }
}

SW_REGISTER_COMPONENT(VehicleController) {
    t.Field("tuning", &VehicleController::tuning)
        .Field("canControl", &VehicleController::canControl)
        .Field("rearLeft", &VehicleController::rearLeft)
        .Field("rearRight", &VehicleController::rearRight)
        .Field("frontLeft", &VehicleController::frontLeft)
        .Field("frontRight", &VehicleController::frontRight);
}

}  // namespace sw
