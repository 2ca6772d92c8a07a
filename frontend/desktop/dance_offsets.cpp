#include "frontend/desktop/dance_offsets.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <numbers>

#include "platform/core/engine.hpp"
#include "platform/render/animator.hpp"

namespace sw {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
const char* const kDanceState = "DanceState";

float Wave(float hz, float seconds, float phase = 0.0f) {
    return std::sin(kTau * (hz * seconds + phase));
}

glm::mat4 Move(glm::vec3 lift, float rollDeg, float yawDeg, float pitchDeg) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), lift);
    m = glm::rotate(m, glm::radians(yawDeg), glm::vec3(0, 1, 0));
    m = glm::rotate(m, glm::radians(pitchDeg), glm::vec3(1, 0, 0));
    m = glm::rotate(m, glm::radians(rollDeg), glm::vec3(0, 0, 1));
    return m;
}

// A fraction 0..1 from the object's serial, so neighbours start at different points.
float PhaseOf(std::uint64_t serial) {
    return static_cast<float>((serial * 2654435761u) % 1000u) / 1000.0f;
}

}  // namespace

glm::mat4 DanceMove(int state, float t) {
    switch (state) {
        case 1:  // hops on the beat: up only, never through the ground
            return Move({0, 0.18f * std::abs(Wave(1.0f, t)), 0}, 0, 0, 0);
        case 2:  // sways from foot to foot with a small dip between
            return Move({0, 0.05f * std::abs(Wave(0.8f, t)), 0}, 12.0f * Wave(0.8f, t), 0, 0);
        case 3:  // twists at the hips, bouncing twice per turn
            return Move({0, 0.06f * std::abs(Wave(1.4f, t)), 0}, 0, 30.0f * Wave(0.7f, t), 0);
        case 4:  // jumps high and rocks back and forth
            return Move({0, 0.35f * std::max(0.0f, Wave(1.2f, t)), 0}, 0, 0,
                        10.0f * Wave(0.6f, t, 0.25f));
        default:
            return glm::mat4(1.0f);
    }
}

void DanceOffsets::Gather(Engine& engine) {
    corrections_.clear();
    const float now = static_cast<float>(engine.clock().time());
    for (const Animator* a : engine.LiveComponents<Animator>()) {
        if (!a->isActiveAndEnabled()) continue;
        const int state = a->GetInteger(kDanceState);
        if (state <= 0) continue;
        const Transform& t = a->transform();
        const float seconds = now * a->speed + PhaseOf(a->gameObject().serial()) * 10.0f;
        glm::mat4 pose = glm::mat4_cast(t.rotation());
        pose[3] = glm::vec4(t.position(), 1.0f);
        corrections_[&t] = pose * DanceMove(state, seconds) * glm::inverse(pose);
    }
}

glm::mat4 DanceOffsets::CorrectionOf(const Transform& t) const {
    if (corrections_.empty()) return glm::mat4(1.0f);
    for (const Transform* at = &t; at; at = at->parent()) {
        auto it = corrections_.find(at);
        if (it != corrections_.end()) return it->second;
    }
    return glm::mat4(1.0f);
}

}  // namespace sw
