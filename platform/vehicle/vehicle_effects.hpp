#pragma once

#include <glm/glm.hpp>

#include <array>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw {

class Collider;
class ParticleSystem;
class VehicleController;

/// What the eye expects of a car that lands, scrapes and brakes: dust and, on hard
/// landings, sparks from the wheels that touch down; sparks where the body grinds along
/// something; smoke from tyres that brake hard or slide sideways at speed. Needs a
/// VehicleController on the same object. It only reads the vehicle (its wheels, its body's
/// velocity, its controls and its contacts) and feeds three particle effects it keeps as
/// children ("Dust", "Sparks", "TyreSmoke"); the effects draw from their own random
/// sequences, so a run plays and hashes the same with or without it.
class VehicleEffects : public Component {
  public:
    /// m/s of falling towards the ground at touch-down below which a landing raises nothing.
    float landingSpeed = 2.5f;
    /// m/s of falling at touch-down from which sparks fly as well as dust.
    float sparkLandingSpeed = 6.0f;
    /// Seconds all four wheels must have been off the ground for a touch-down to count.
    float airTime = 0.2f;
    /// m/s the body slides along what it touches before it throws sparks.
    float scrapeSpeed = 2.0f;
    /// m/s over the ground below which braking leaves no smoke.
    float brakeSpeed = 7.0f;
    /// Brake input (0..1), or reverse throttle while rolling forward, that counts as hard.
    float hardBrake = 0.6f;
    /// m/s sideways at a tyre's contact from which it smokes while sliding.
    float slideSpeed = 4.5f;
    /// Upper bound of live particles of each effect.
    int maxParticles = 120;

    /// Sparks thrown a second by a body sliding at 10 m/s; more when faster.
    static constexpr float kScrapeRate = 70.0f;
    /// Smoke puffs a second from each braking or sliding tyre.
    static constexpr float kSmokeRate = 28.0f;

    ParticleSystem* dust() const { return dust_.Get(); }
    ParticleSystem* sparks() const { return sparks_.Get(); }
    ParticleSystem* smoke() const { return smoke_.Get(); }

    /// Dust puffs for a wheel touching down at `fallSpeed` (m/s); 0 below `landingSpeed`.
    int DustForLanding(float fallSpeed) const;
    /// Sparks for a wheel touching down at `fallSpeed`; 0 below `sparkLandingSpeed`.
    int SparksForLanding(float fallSpeed) const;

    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnCollisionEnter(Collision& collision) override;
    void OnCollisionStay(Collision& collision) override;

  private:
    void MakeEffects();
    void Land(const VehicleController& car);
    void SmokeTyres(const VehicleController& car, float seconds);
    void Scrape(Collision& collision);

    // Where the body last met something, in the body's frame: a lasting contact reports
    // its points only when it begins, and a slide keeps grinding at about the same place.
    struct Touch {
        Ref<Collider> other;
        glm::vec3 localPoint{0.0f};
        glm::vec3 normal{0.0f, 1.0f, 0.0f};  // world, from the other side towards the body
    };

    Ref<VehicleController> car_;
    std::array<Touch, 4> touches_{};  // the latest few colliders the body met
    Ref<ParticleSystem> dust_, sparks_, smoke_;
    float airborne_ = 0.0f;             // seconds with no wheel on the ground
    float fallSpeed_ = 0.0f;            // m/s downwards in the last step in the air
    std::array<float, 4> smokeDebt_{};  // puffs owed per tyre
    float scrapeDebt_ = 0.0f;           // sparks owed to the body's contacts
};

}  // namespace sw
