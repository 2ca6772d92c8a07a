#pragma once

#include <array>
#include <memory>
#include <string>

#include "frontend/desktop/shader_program.hpp"

namespace sw {

/// One program in a variant per fog mode (none, linear, exponential, exponential squared),
/// each built the first time it is asked for. The fragment source comes without a version
/// line and gets FogAmount(distance) for its mode put before it: a scene keeps one fog, so
/// a software rasteriser, which runs every branch for every pixel, does not pay the other
/// curves on each pixel.
class FoggedPrograms {
  public:
    FoggedPrograms(std::string name, const char* vertexSource, const char* fragmentBody);

    /// The variant for `fogMode` (-1 none, 0 linear, 1 exponential, 2 exponential squared;
    /// anything else is taken as none), in use.
    ShaderProgram& Use(int fogMode);

  private:
    std::string name_;
    const char* vertex_;
    const char* fragment_;
    std::array<std::unique_ptr<ShaderProgram>, 4> programs_;
};

}  // namespace sw
