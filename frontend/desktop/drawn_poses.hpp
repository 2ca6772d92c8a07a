#pragma once

#include <glm/glm.hpp>

#include <unordered_map>

namespace sw {

class Engine;
class GameObject;
class Transform;

/// Physics runs at its own fixed rate and frames at the display's, so a body drawn where
/// the last step left it moves in uneven jumps. Once a frame this gathers, for every body
/// the physics world can place between its last two steps, the world-space correction
/// from where its transform stands to where it is drawn; everything on or under the body
/// is drawn with it, and a camera following it moves by the same amount. Reads only.
class DrawnPoses {
  public:
    /// Gathers the corrections for `fraction` (0..1) of a step past the last one.
    void Gather(Engine& engine, double fraction);
    /// Gathers at the engine's own step fraction.
    void Gather(Engine& engine);

    /// World-space correction of something drawn at `t`: that of the nearest body on or
    /// above it, or identity.
    glm::mat4 CorrectionOf(const Transform& t) const;
    /// True when `t` is on or under a body the physics world moves (a vehicle, a sliding
    /// deck), however still it stands this frame.
    bool OnBody(const Transform& t) const;
    /// How far the camera object is moved when drawn (metres): with the body it rides on,
    /// or by the shift of what its follow camera (on it or on a rig above it) tracks.
    glm::vec3 CameraShift(const GameObject& camera) const;

    bool empty() const { return corrections_.empty(); }

  private:
    std::unordered_map<const Transform*, glm::mat4> corrections_;
};

}  // namespace sw
