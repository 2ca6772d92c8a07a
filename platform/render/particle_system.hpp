#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/random.hpp"

namespace sw {

/// One live particle, in world space.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;       ///< seconds since it was emitted
    float lifetime = 1.0f;  ///< seconds it lives
    float hue = 0.0f;       ///< turns its colour is shifted round the colour wheel
};

/// A particle effect as state: an emitter that runs on the game clock (so it stands still
/// at time scale 0 and plays the same in every front end) and the particles it made. A
/// burst emits `burstCount` at once when played; a looping emitter emits `rate` a second
/// until stopped. Particles leave along the object's forward (+z) axis inside a cone.
class ParticleSystem : public Component {
  public:
    bool playOnAwake = true;
    bool looping = true;         ///< emit at `rate` until stopped; else one `duration`
    float duration = 1.0f;       ///< seconds of emission of a non-looping play
    float rate = 10.0f;          ///< particles per second while emitting
    int burstCount = 0;          ///< particles emitted at once on each Play
    float lifetime = 1.0f;       ///< seconds
    float speed = 3.0f;          ///< metres per second at emission
    float spreadAngle = 25.0f;   ///< half-angle of the emission cone, degrees
    float gravity = 0.0f;        ///< metres per second², pulling down (−y)
    float startSize = 0.3f;      ///< metres
    float endSize = 0.1f;        ///< metres
    glm::vec4 startColor{1.0f};  ///< r, g, b, alpha at birth
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};  ///< at the end of life
    int maxParticles = 256;
    /// Slows particles as they fly (1/s): smoke drifts to a stop, confetti flutters down.
    float drag = 0.0f;
    /// Each particle's speed is `speed` times a random factor in [1 − this, 1].
    float speedJitter = 0.0f;
    /// Each particle's colour is turned round the colour wheel by a random share of a turn
    /// up to this (0..1), so one effect can throw many colours (confetti).
    float hueJitter = 0.0f;
    /// Drawn as light that adds to what is behind it (sparks, flares, sparkle) rather than
    /// as solid flecks (dust, smoke, confetti).
    bool glow = false;
    /// Drawn as soft-edged puffs that blend into each other (dust, smoke) rather than as
    /// crisp flecks; no effect on `glow` effects.
    bool soft = false;

    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

    /// Starts emitting from the beginning (a burst fires now).
    void Play();
    /// Stops emitting; particles already out live on unless `clear`.
    void Stop(bool clear = false);
    /// Removes every live particle.
    void Clear() { particles_.clear(); }
    /// Emits `count` particles now, whatever the emitter's state.
    void Emit(int count);
    /// Emitting, or particles still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    const std::vector<Particle>& particles() const { return particles_; }

    /// Advances the effect by `seconds` of game time (OnUpdate calls it with deltaTime).
    void Simulate(float seconds);
    /// Size and colour of a particle at its age.
    float SizeOf(const Particle& p) const;
    glm::vec4 ColorOf(const Particle& p) const;

  private:
    std::vector<Particle> particles_;
    Random random_;
    float playTime_ = 0.0f;
    float emitDebt_ = 0.0f;
    bool emitting_ = false;
};

}  // namespace sw
