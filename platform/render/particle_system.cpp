/*
 * Runs a particle effect from emission to expiry. Play arms the emitter and fires the burst; after
 * that each update passes its frame time to Simulate, which ages and moves the live particles,
 * drops the expired ones and then turns the emission rate into calls to Emit. Size and colour are
 * not stored per frame but worked out from a particle's age when asked for.
 */
#include "platform/render/particle_system.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_clock.hpp"

namespace sw {

void ParticleSystem::OnCreate() {
    // Its own sequence, seeded by the object, so effects never shift the game's random draws.
    random_.Seed(0x9A27C1E5ull ^ gameObject().serial());
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    // Disabling discards the whole effect; enabling it again starts a new one only when
    // playOnAwake is set.
    emitting_ = false;
    particles_.clear();
}

void ParticleSystem::OnUpdate() {
    Simulate(static_cast<float>(clock().deltaTime()));
}

void ParticleSystem::Play() {
    emitting_ = true;
    playTime_ = 0.0f;
    // Drops the fraction left by an earlier play. Particles already flying stay and count towards
    // maxParticles.
    emitDebt_ = 0.0f;
    if (burstCount > 0) Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    const glm::vec3 origin = transform().position();
    const glm::vec3 forward = transform().forward();
    const glm::vec3 right = transform().right();
    const glm::vec3 up = transform().up();
    const float spread = glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f));
    // Particles over the cap are dropped, not postponed: with 250 alive and a cap of 256, a
    // request for 10 adds 6.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // Uniform over the cone's cap: cosine of the polar angle uniform in [cos spread, 1].
        const float cosTheta = 1.0f - random_.Range(0.0f, 1.0f) * (1.0f - std::cos(spread));
        // Rounding can push the difference slightly below zero, which would make the root NaN.
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = random_.Range(0.0f, 6.2831853f);
        const glm::vec3 dir =
            forward * cosTheta + (right * std::cos(phi) + up * std::sin(phi)) * sinTheta;
        Particle p;
        p.position = origin;
        const float jitter = std::clamp(speedJitter, 0.0f, 1.0f);
        p.velocity = dir * speed;
        if (jitter > 0.0f) p.velocity *= 1.0f - jitter * random_.Range(0.0f, 1.0f);
        // The floor keeps the age / lifetime division in SizeOf and ColorOf away from zero.
        p.lifetime = std::max(lifetime, 1e-3f);
        if (hueJitter > 0.0f) p.hue = random_.Range(0.0f, std::min(hueJitter, 1.0f));
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.0f) return;
    // Exact decay, so a long frame slows a particle no more than the same time in short ones.
    const float keep = drag > 0.0f ? std::exp(-drag * seconds) : 1.0f;
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocity *= keep;
        p.velocity.y -= gravity * seconds;
        p.position += p.velocity * seconds;
    }
    // Expired particles go before new ones are emitted, which frees room under the cap; the new
    // ones first move on the next step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!emitting_) return;
    const float before = playTime_;
    playTime_ += seconds;
    float span = seconds;
    if (!looping) {
        // Counts only the part of the step inside the duration: with duration 1, a step of 0.3
        // from 0.9 emits for 0.1 seconds.
        span = std::max(0.0f, std::min(playTime_, duration) - before);
        if (playTime_ >= duration) emitting_ = false;
    }
    // Carries fractions between steps so low rates still emit: at rate 10 and steps of 0.016, each
    // adds 0.16, and the seventh reaches 1.12, emits one and keeps 0.12.
    emitDebt_ += span * std::max(rate, 0.0f);
    const int whole = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(whole);
    if (whole > 0) Emit(whole);
}

float ParticleSystem::SizeOf(const Particle& p) const {
    return glm::mix(startSize, endSize, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

glm::vec4 ParticleSystem::ColorOf(const Particle& p) const {
    const glm::vec4 c = glm::mix(startColor, endColor, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
    if (p.hue == 0.0f) return c;
    // A turn about the grey axis: brightness stays, the hue moves.
    const float a = p.hue * 6.2831853f;
    const float cosA = std::cos(a), sinA = std::sin(a);
    const float third = (1.0f - cosA) / 3.0f, root = std::sqrt(1.0f / 3.0f) * sinA;
    // Each row sums to 1, so greys stay unchanged. A hue of 1/3 gives third = root = 0.5, and the
    // first column becomes (0, 1, 0): red turns to green.
    const glm::mat3 turn(cosA + third, third + root, third - root,  // column 0
                         third - root, cosA + third, third + root,  // column 1
                         third + root, third - root, cosA + third);
    // The turn can leave 0..1 for strong colours, hence the clamp; alpha is not turned.
    return {glm::clamp(turn * glm::vec3(c), 0.0f, 1.0f), c.w};
}

// Only the settings are registered; live particles, play time and emission debt are not.
SW_REGISTER_COMPONENT(ParticleSystem) {
    t.Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("looping", &ParticleSystem::looping)
        .Field("duration", &ParticleSystem::duration)
        .Field("rate", &ParticleSystem::rate)
        .Field("burstCount", &ParticleSystem::burstCount)
        .Field("lifetime", &ParticleSystem::lifetime)
        .Field("speed", &ParticleSystem::speed)
        .Field("spreadAngle", &ParticleSystem::spreadAngle)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("endSize", &ParticleSystem::endSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("drag", &ParticleSystem::drag)
        .Field("speedJitter", &ParticleSystem::speedJitter)
        .Field("hueJitter", &ParticleSystem::hueJitter)
        .Field("glow", &ParticleSystem::glow)
        .Field("soft", &ParticleSystem::soft);
}

}  // namespace sw
