/*
 * Turns the vehicle's motion, controls and contacts into bursts of particles. Creation finds or
 * makes three child particle systems and shuts off their own emission, so that particles come from
 * explicit calls to Puff. Each physics step checks for a landing, then for smoking tyres, and only
 * then updates the airborne timer that the landing check reads. Collision callbacks throw scrape
 * sparks on a separate path, which stays idle until a physics step has found the controller.
 * Fractional counts are carried from step to step as debts, so low rates still add up to whole
 * particles.
 */
#include "platform/vehicle/vehicle_effects.hpp"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace sw {
namespace {

// MakeEffects copies these values onto a particle system. The constants below use designated
// initialisers, which must follow the declaration order, so moving a field here means moving it in
// all three.
struct EffectLook {
    const char* name;
    bool glow;
    float lifetime;     // seconds
    float speed;        // m/s
    float speedJitter;  // share
    float spreadAngle;  // degrees
    float gravity;      // m/s², below 0 it rises
    float drag;         // 1/s
    float startSize;    // metres
    float endSize;      // metres
    glm::vec4 startColor, endColor;
};

// Dust billows and settles, sparks are quick hot streaks that fall, tyre smoke rises and
// spreads.
constexpr EffectLook kDust{.name = "Dust",
                           .glow = false,
                           .lifetime = 1.3f,
                           .speed = 3.0f,
                           .speedJitter = 0.6f,
                           .spreadAngle = 75.0f,
                           .gravity = 0.6f,
                           .drag = 2.2f,
                           .startSize = 0.5f,
                           .endSize = 2.1f,
                           .startColor = {0.66f, 0.59f, 0.49f, 0.7f},
                           .endColor = {0.74f, 0.69f, 0.62f, 0.0f}};
constexpr EffectLook kSparks{.name = "Sparks",
                             .glow = true,
                             .lifetime = 0.45f,
                             .speed = 6.5f,
                             .speedJitter = 0.55f,
                             .spreadAngle = 35.0f,
                             .gravity = 9.8f,
                             .drag = 0.6f,
                             .startSize = 0.13f,
                             .endSize = 0.04f,
                             .startColor = {1.0f, 0.85f, 0.4f, 1.0f},
                             .endColor = {1.0f, 0.35f, 0.05f, 0.0f}};
constexpr EffectLook kSmoke{.name = "TyreSmoke",
                            .glow = false,
                            .lifetime = 1.5f,
                            .speed = 1.1f,
                            .speedJitter = 0.5f,
                            .spreadAngle = 50.0f,
                            .gravity = -0.6f,
                            .drag = 1.3f,
                            .startSize = 0.5f,
                            .endSize = 2.2f,
                            .startColor = {0.88f, 0.88f, 0.88f, 0.5f},
                            .endColor = {0.92f, 0.92f, 0.92f, 0.0f}};

// Looks at direct children only and returns the first match, or null when there is none.
Transform* ChildNamed(Transform& parent, const char* name) {
    for (Transform* child : parent.children()) {
        if (child->gameObject().name() == name) return child;
    }
    return nullptr;
}

// Sends `count` particles from `at` into a cone about `direction`.
void Puff(ParticleSystem& fx, const glm::vec3& at, const glm::vec3& direction, int count) {
    // A count of 0 is routine: Owed often returns it at short steps, and so do landings below
    // their threshold. The emitter is then not moved at all.
    if (count <= 0) return;
    const float length = glm::length(direction);
    // A direction too short to normalise falls back to straight up instead of dividing by almost
    // zero.
    const glm::vec3 dir = length > 1e-5f ? direction / length : glm::vec3(0, 1, 0);
    // The look rotation is built from cross products with `up`, which degenerate when the two are
    // parallel. Within about 18 degrees of vertical the z axis takes over, as it does for the
    // usual wheel normal on flat ground.
    const glm::vec3 up = std::abs(dir.y) > 0.95f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // One emitter serves all four wheels, so it is placed and turned again right before each
    // burst.
    fx.transform().position(at);
    // Left-handed look: the emitter's forward (+z) along the direction.
    fx.transform().rotation(glm::quatLookAtLH(dir, up));
    fx.Emit(count);
}

// Whole units owed at `rate` per second over `seconds`, keeping the remainder in `debt`.
int Owed(float& debt, float rate, float seconds) {
    // At a rate of 28 and steps of 0.02 s each call adds 0.56: the first returns 0, the second
    // reaches 1.12, returns 1 and leaves 0.12 owed.
    debt += rate * seconds;
    const int whole = static_cast<int>(debt);
    debt -= static_cast<float>(whole);
    return whole;
}

}  // namespace

// Starts at 6 puffs at the threshold and adds 4 for each further m/s, up to 30. With the default
// landingSpeed of 2.5, a fall at 4 m/s gives 6 + 1.5 * 4 = 12 puffs, and 8.5 m/s reaches the cap.
int VehicleEffects::DustForLanding(float fallSpeed) const {
    if (fallSpeed < landingSpeed) return 0;
    return std::clamp(static_cast<int>(6.0f + (fallSpeed - landingSpeed) * 4.0f), 6, 30);
}

// Same slope and limits as the dust, counted from the higher threshold: by default a fall at 8 m/s
// gives 14 sparks per wheel beside 28 puffs of dust.
int VehicleEffects::SparksForLanding(float fallSpeed) const {
    if (fallSpeed < sparkLandingSpeed) return 0;
    return std::clamp(static_cast<int>(6.0f + (fallSpeed - sparkLandingSpeed) * 4.0f), 6, 30);
}

void VehicleEffects::OnCreate() {
    MakeEffects();
}

// Entry i of `slots` belongs to entry i of `looks`, so both arrays must keep the same order. The
// settings are written to a child that already exists too, so values changed on a copied effect
// are replaced by those of the table.
void VehicleEffects::MakeEffects() {
    Ref<ParticleSystem>* slots[] = {&dust_, &sparks_, &smoke_};
    const EffectLook* looks[] = {&kDust, &kSparks, &kSmoke};
    for (int i = 0; i < 3; ++i) {
        const EffectLook& look = *looks[i];
        // A copy of a vehicle brings its effects along; it must not grow a second set.
        Transform* existing = ChildNamed(transform(), look.name);
        ParticleSystem* fx =
            existing ? existing->gameObject().GetComponent<ParticleSystem>() : nullptr;
        if (!fx) {
            GameObject* holder = engine().CreateObject(look.name, &transform());
            fx = holder->AddComponent<ParticleSystem>();
        }
        // These four settings stop the system from emitting by itself; without them particles
        // would appear with no landing, scrape or skid behind them.
        fx->playOnAwake = false;
        fx->looping = false;
        fx->rate = 0.0f;
        fx->burstCount = 0;
        fx->glow = look.glow;
        fx->soft = !look.glow;
        fx->lifetime = look.lifetime;
        fx->speed = look.speed;
        fx->speedJitter = look.speedJitter;
        fx->spreadAngle = look.spreadAngle;
        fx->gravity = look.gravity;
        fx->drag = look.drag;
        fx->startSize = look.startSize;
        fx->endSize = look.endSize;
        fx->startColor = look.startColor;
        fx->endColor = look.endColor;
        // The limit is read here only, so a later change of the field does not reach effects
        // already made. A negative value counts as 0.
        fx->maxParticles = std::max(maxParticles, 0);
        // Made outside a scene build it has already started the default loop.
        fx->Stop(true);
        slots[i]->Reset(fx);
    }
}

void VehicleEffects::OnPhysicsStep() {
    // Looked up again each step until a controller turns up, so it may be added after this
    // component.
    if (!car_) car_ = Ref<VehicleController>(GetComponent<VehicleController>());
    const VehicleController* car = car_.Get();
    if (!car) return;
    const float seconds = static_cast<float>(clock().fixedDeltaTime());
    // Must run before the timer below is reset: on the touch-down step airborne_ still holds the
    // length of the flight.
    Land(*car);
    SmokeTyres(*car, seconds);
    if (car->AnyWheelGrounded()) {
        airborne_ = 0.0f;
    } else {
        airborne_ += seconds;
        // Written only in the air, so the touch-down step still sees the speed from before the
        // impact, when the ground has already stopped the fall. Rising counts as 0.
        if (const Rigidbody* rb = car->body()) fallSpeed_ = std::max(0.0f, -rb->velocity().y);
    }
}

void VehicleEffects::Land(const VehicleController& car) {
    // The wheels' states are those of the step just run: the first grounded state after
    // a flight is the touch-down, and the fall speed is the one seen before it.
    if (airborne_ < airTime || !car.AnyWheelGrounded()) return;
    const int dust = DustForLanding(fallSpeed_);
    const int sparks = SparksForLanding(fallSpeed_);
    for (int i = 0; i < 4; ++i) {
        const WheelState& wheel = car.wheel(static_cast<WheelPosition>(i));
        // Only wheels already down in this step raise a burst. One that follows a step later adds
        // none, because the timer has been reset by then.
        if (!wheel.grounded) continue;
        if (ParticleSystem* fx = dust_.Get()) Puff(*fx, wheel.point, wheel.normal, dust);
        if (ParticleSystem* fx = sparks_.Get()) Puff(*fx, wheel.point, wheel.normal, sparks);
    }
}

void VehicleEffects::SmokeTyres(const VehicleController& car, float seconds) {
    ParticleSystem* fx = smoke_.Get();
    const Rigidbody* rb = car.body();
    if (!fx || !rb) return;
    const VehicleControls& c = car.controls;
    // Leftover controls of a vehicle that cannot be driven make no smoke; a sideways slide still
    // does, as it is judged by motion alone.
    const bool driving = car.canControl && car.enabled();
    const float forward = car.ForwardSpeed();
    // Reverse throttle is braking only while the car rolls forward. With the defaults, throttle
    // -0.6 smokes at 10 m/s forward, but not when backing up at 8 m/s.
    const bool braking = driving && car.Speed() >= brakeSpeed &&
                         (c.brake >= hardBrake || (c.throttle <= -hardBrake && forward > 0.0f));
    const bool handbrake = driving && c.handbrake && car.Speed() >= brakeSpeed;
    const glm::vec3 side = rb->transform().right();
    for (int i = 0; i < 4; ++i) {
        const auto position = static_cast<WheelPosition>(i);
        const WheelState& wheel = car.wheel(position);
        const bool rear =
            position == WheelPosition::RearLeft || position == WheelPosition::RearRight;
        // Measured at the contact point, so the body's spin counts and a tail swinging out smokes
        // even if the centre hardly drifts. The axis is the body's right for steered wheels too.
        const float sideways = std::abs(glm::dot(rb->GetPointVelocity(wheel.point), side));
        const bool smoking =
            wheel.grounded && (braking || (handbrake && rear) || sideways >= slideSpeed);
        if (!smoking) {
            // Dropping the fraction makes the next skid start from zero instead of inheriting a
            // part of a puff from an earlier one.
            smokeDebt_[static_cast<std::size_t>(i)] = 0.0f;
            continue;
        }
        const int puffs = Owed(smokeDebt_[static_cast<std::size_t>(i)], kSmokeRate, seconds);
        Puff(*fx, wheel.point + wheel.normal * 0.15f, wheel.normal, puffs);
    }
}

void VehicleEffects::OnCollisionEnter(Collision& collision) {
    Scrape(collision);
}

void VehicleEffects::OnCollisionStay(Collision& collision) {
    Scrape(collision);
}

// Works in two halves: an event with contact points refreshes the remembered touch for that
// collider, and an event without any reuses it. The sliding speed at that spot then sets the
// number of sparks.
void VehicleEffects::Scrape(Collision& collision) {
    ParticleSystem* fx = sparks_.Get();
    const VehicleController* car = car_.Get();
    const Rigidbody* rb = car ? car->body() : nullptr;
    Collider* other = collision.collider();
    if (!fx || !rb || !other) return;
    const Transform& body = rb->transform();
    Touch* touch = nullptr;
    for (Touch& t : touches_) {
        if (t.other.Get() == other) touch = &t;
    }
    if (!collision.contacts().empty()) {
        // The deepest contact is where the body grinds.
        const ContactPoint* deepest = &collision.contacts().front();
        // A smaller separation means deeper overlap; on a tie the earlier contact stays.
        for (const ContactPoint& c : collision.contacts()) {
            if (c.separation < deepest->separation) deepest = &c;
        }
        if (!touch) {
            // A free slot (its collider gone), else the oldest one's.
            auto slot = std::find_if(touches_.begin(), touches_.end(),
                                     [](const Touch& t) { return !t.other; });
            if (slot == touches_.end()) {
                // Moves the front entry to the back and the others one place forward: A B C D
                // becomes B C D A, and A is then overwritten.
                std::rotate(touches_.begin(), touches_.begin() + 1, touches_.end());
                slot = touches_.end() - 1;
            }
            touch = &*slot;
        }
        touch->other.Reset(other);
        // Kept in the body's frame so that the point travels with the car between events, while
        // the normal stays in world space because it belongs to the surface being scraped.
        touch->localPoint = body.InverseTransformPoint(deepest->point);
        touch->normal = deepest->normal;
    }
    // No points in this event and none remembered, for instance after newer colliders took the
    // slot: there is no place to throw sparks from.
    if (!touch) return;
    const glm::vec3 point = body.TransformPoint(touch->localPoint);
    glm::vec3 velocity = rb->GetPointVelocity(point);
    // Only motion relative to the other body grinds: a car carried along by a moving platform
    // throws nothing. Without a rigidbody on the other side there is nothing to subtract.
    if (const Rigidbody* moving = collision.rigidbody())
        velocity -= moving->GetPointVelocity(point);
    const glm::vec3 n = touch->normal;
    // Removes the part of the velocity along the normal, so a head-on push into a wall does not
    // count as sliding.
    const glm::vec3 along = velocity - n * glm::dot(velocity, n);
    const float speed = glm::length(along);
    // Also keeps the division by `speed` below away from zero as long as scrapeSpeed is positive.
    if (speed < scrapeSpeed) return;
    const float seconds = static_cast<float>(clock().fixedDeltaTime());
    // At 10 m/s and steps of 0.02 s this owes 1.4 sparks per event, at 20 m/s 2.8. All touched
    // colliders share the one debt.
    const int count = Owed(scrapeDebt_, kScrapeRate * speed / 10.0f, seconds);
    // Off the surface and trailing behind the slide.
    Puff(*fx, point, n - along / speed * 0.8f, count);
}

// Lists the tunable values only; running state such as the touches, timers and debts stays out.
SW_REGISTER_COMPONENT(VehicleEffects) {
    t.Field("landingSpeed", &VehicleEffects::landingSpeed)
        .Field("sparkLandingSpeed", &VehicleEffects::sparkLandingSpeed)
        .Field("airTime", &VehicleEffects::airTime)
        .Field("scrapeSpeed", &VehicleEffects::scrapeSpeed)
        .Field("brakeSpeed", &VehicleEffects::brakeSpeed)
        .Field("hardBrake", &VehicleEffects::hardBrake)
        .Field("slideSpeed", &VehicleEffects::slideSpeed)
        .Field("maxParticles", &VehicleEffects::maxParticles);
}

}  // namespace sw
