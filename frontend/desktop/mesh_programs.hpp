#pragma once

#include <compare>
#include <map>
#include <memory>
#include <string>

#include "frontend/desktop/shader_program.hpp"

namespace sw {

/// Which code a mesh program carries. A software rasteriser runs both sides of every
/// branch for every pixel, so what a draw cannot use (shadows on a see-through pane, the
/// highlight on matt grass) is left out of its program instead of switched off.
struct MeshLook {
    int shadows = 0;           ///< 0 none, 1 one hard tap, 2 four filtered taps
    bool gloss = false;        ///< sun highlight and sky sheen
    bool sideTexture = false;  ///< a second texture up a slab's edges
    bool vertexLit = false;    ///< light per vertex in screen terms (low quality)
    int fog = -1;              ///< -1 none, 0 linear, 1 exponential, 2 exponential squared

    /// The preprocessor lines that select this look in the mesh shaders.
    std::string Defines() const;
    auto operator<=>(const MeshLook&) const = default;
};

/// The mesh program's variants, compiled on first use. Uniforms that hold for a whole
/// frame are set on a variant the first time it is used in that frame.
class MeshPrograms {
  public:
    /// The variant for `look`, in use, and whether the frame's uniforms must be set on it.
    struct Used {
        ShaderProgram& program;
        bool needsFrameUniforms;
    };

    /// Starts a frame: every variant's frame uniforms are stale again.
    void NewFrame() { ++frame_; }
    /// Makes `look`'s variant current (compiling it the first time) and marks its frame
    /// uniforms as set by the caller.
    Used Use(const MeshLook& look);
    /// Variants compiled so far.
    int compiled() const { return static_cast<int>(programs_.size()); }

  private:
    struct Slot {
        std::unique_ptr<ShaderProgram> program;
        long long frame = -1;  ///< the frame its frame uniforms were last set in
    };
    std::map<MeshLook, Slot> programs_;
    long long frame_ = 0;
};

}  // namespace sw
