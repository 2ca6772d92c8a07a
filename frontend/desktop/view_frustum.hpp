#pragma once

#include <glm/glm.hpp>

#include <array>

namespace sw {

/// The six planes a view-projection matrix bounds its picture with, to skip whatever
/// cannot reach the screen before the GL sets it up.
class ViewFrustum {
  public:
    explicit ViewFrustum(const glm::mat4& viewProjection);
    /// False only when the whole sphere lies outside one of the planes.
    bool Touches(const glm::vec3& center, float radius) const;

  private:
    std::array<glm::vec4, 6> planes_{};  ///< xyz inward normal (unit), w offset
};

}  // namespace sw
