#pragma once

#include <glm/glm.hpp>

#include <string>

#include "frontend/desktop/fogged_programs.hpp"

namespace sw {

struct GpuMesh;

/// The lakes' water, drawn over the ground after the opaque scene and the sky: a flat
/// surface whose ripples drift with game time, the sky caught at grazing angles and the
/// sun's glint, in one cheap pass (no reflection texture, no depth written), fogged like
/// the land round it.
class LakeSurface {
  public:
    LakeSurface();

    /// What the water shows: its own colour looking straight down, and the sky's at the
    /// horizon (both as authored, on screen).
    struct Look {
        glm::vec3 deep{0.05f, 0.24f, 0.36f};
        glm::vec3 sky{0.52f, 0.68f, 0.84f};
    };
    /// The look of the lakes of a world's ground (see HasLakes).
    static Look For(const std::string& groundName);

    struct Frame {
        glm::mat4 viewProjection;
        glm::mat4 model;  ///< the ground plane's
        glm::vec3 eye;
        glm::vec3 sunDirection;  ///< the way the light travels
        glm::vec3 sunColor;      ///< as authored
        float seconds = 0.0f;    ///< game time, for the ripples
        int fogMode = -1;
        glm::vec3 fogColor{0.0f};
        glm::vec3 fogParams{0.0f};
    };
    /// Draws `mesh` (BuildLakes's) with the depth test on and depth writes off.
    void Draw(const GpuMesh& mesh, const Look& look, const Frame& frame);

  private:
    FoggedPrograms programs_;
};

}  // namespace sw
