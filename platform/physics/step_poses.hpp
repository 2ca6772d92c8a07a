#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <unordered_map>

#include "platform/core/ref.hpp"

namespace sw {

class Rigidbody;

/// A world pose: position (metres) and rotation.
struct BodyPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

/// The pose `fraction` (0..1) of the way from `from` to `to`, rotating the short way.
/// A move longer than `jumpDistance` metres was a placement, not motion: it gives `to`.
BodyPose PoseBetween(const BodyPose& from, const BodyPose& to, float fraction, float jumpDistance);

/// The poses every body had after the last two physics steps, so that a renderer running
/// at another rate can draw bodies between steps instead of where the last step left them.
/// Filled by the physics world after each step; read-only for everyone else.
class StepPoses {
  public:
    /// Remembers where `body`'s transform stands after step `step`.
    void Record(const Rigidbody& body, std::uint64_t step);
    /// Forgets bodies that were not recorded at `step` (removed, disabled).
    void Prune(std::uint64_t step);

    /// The pose to draw `body` at, `fraction` of a step after the last one: between the
    /// last two steps' poses. False when there is no such pair or the transform was moved
    /// by code after the step (draw the transform as it stands then).
    bool Drawn(const Rigidbody& body, float fraction, float jumpDistance, BodyPose& pose) const;

    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        Ref<const Rigidbody> body;
        BodyPose previous, last;
        std::uint64_t step = 0;
        bool hasPrevious = false;
    };
    std::unordered_map<const Rigidbody*, Entry> entries_;
};

}  // namespace sw
