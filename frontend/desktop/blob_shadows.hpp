#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace sw {

class DrawnPoses;
class Engine;

/// A soft dark disc on the ground under a body.
struct Blob {
    glm::vec3 center{0.0f};     ///< on the ground, metres
    glm::vec3 normal{0, 1, 0};  ///< the ground's normal there
    float radius = 1.0f;        ///< metres
    float darkness = 0.5f;      ///< alpha at the centre, 0..1
};

/// Drop shadows for when there are no shadow maps: under every dynamic body near the eye
/// (the vehicle among them), a disc the size of the body's footprint on whatever a ray
/// straight down meets first, fading out as the body rises. Reads state only.
class BlobShadows {
  public:
    /// Bodies farther than this from the eye get none (metres).
    static constexpr float kRange = 80.0f;
    /// Above this height the shadow has faded out (metres).
    static constexpr float kFadeHeight = 8.0f;

    /// Finds this frame's blobs, with bodies at their drawn poses.
    void Gather(Engine& engine, const DrawnPoses& poses, const glm::vec3& eye);
    const std::vector<Blob>& blobs() const { return blobs_; }

  private:
    std::vector<Blob> blobs_;
};

}  // namespace sw
