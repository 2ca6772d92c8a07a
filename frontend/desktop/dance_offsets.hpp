#pragma once

#include <glm/glm.hpp>

#include <unordered_map>

namespace sw {

class Engine;
class Transform;

/// The pose a dancer is drawn in at `seconds` into dance `state` (1..4), in its own space
/// about its origin (its feet): 1 hops, 2 sways from side to side, 3 twists at the hips,
/// 4 jumps and rocks. Identity for any other state.
glm::mat4 DanceMove(int state, float seconds);

/// Spectators dance: every object with an enabled Animator whose integer parameter
/// "DanceState" is above 0 is drawn moving to it, with its children; each dancer keeps its
/// own phase so a crowd is not in step. Runs on game time (still while the game is paused)
/// at the animator's speed. Drawing only; the objects stay where they are.
class DanceOffsets {
  public:
    /// Gathers this frame's dancers.
    void Gather(Engine& engine);
    /// World-space correction of something drawn at `t`: that of the nearest dancer on or
    /// above it, or identity.
    glm::mat4 CorrectionOf(const Transform& t) const;
    bool empty() const { return corrections_.empty(); }

  private:
    std::unordered_map<const Transform*, glm::mat4> corrections_;
};

}  // namespace sw
