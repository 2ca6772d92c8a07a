#include "platform/physics/step_poses.hpp"

#include <algorithm>

#include "platform/core/transform.hpp"
#include "platform/physics/rigidbody.hpp"

namespace sw {
namespace {

// Rounding in the transform hierarchy is no move by code (metres, and 1 − |dot|).
constexpr float kSamePlace = 1e-5f;
constexpr float kSameTurn = 1e-6f;

bool SamePose(const BodyPose& a, const BodyPose& b) {
    return glm::length(a.position - b.position) <= kSamePlace &&
           1.0f - std::abs(glm::dot(a.rotation, b.rotation)) <= kSameTurn;
}

BodyPose PoseOf(const Rigidbody& body) {
    const Transform& t = body.transform();
    return {t.position(), t.rotation()};
}

}  // namespace

BodyPose PoseBetween(const BodyPose& from, const BodyPose& to, float fraction, float jumpDistance) {
    if (glm::length(to.position - from.position) > jumpDistance) return to;
    const float f = std::clamp(fraction, 0.0f, 1.0f);
    // glm::slerp takes the short way round when the two quaternions lie on opposite sides.
    return {glm::mix(from.position, to.position, f),
            glm::normalize(glm::slerp(from.rotation, to.rotation, f))};
}

void StepPoses::Record(const Rigidbody& body, std::uint64_t step) {
    auto [it, added] = entries_.try_emplace(&body);
    Entry& e = it->second;
    const BodyPose now = PoseOf(body);
    // A new body at a recycled address, or one that missed steps, starts over.
    if (added || e.body.Get() != &body || e.step + 1 != step) {
        e.body.Reset(&body);
        e.previous = e.last = now;
        e.hasPrevious = false;
    } else {
        e.previous = e.last;
        e.last = now;
        e.hasPrevious = true;
    }
    e.step = step;
}

void StepPoses::Prune(std::uint64_t step) {
    std::erase_if(entries_, [step](const auto& kv) {
        return kv.second.step != step || kv.second.body.Get() != kv.first;
    });
}

bool StepPoses::Drawn(const Rigidbody& body, float fraction, float jumpDistance,
                      BodyPose& pose) const {
    auto it = entries_.find(&body);
    if (it == entries_.end()) return false;
    const Entry& e = it->second;
    if (!e.hasPrevious || e.body.Get() != &body) return false;
    if (!SamePose(PoseOf(body), e.last)) return false;
    pose = PoseBetween(e.previous, e.last, fraction, jumpDistance);
    return true;
}

}  // namespace sw
