/*
 * Builds mesh shader programs on demand, one for each distinct look, and keeps them for reuse. A
 * look becomes a block of #defines placed before shared shader source, so its options are settled
 * at compile time.
 */
#include "frontend/desktop/mesh_programs.hpp"

#include <string>

#include "frontend/desktop/scene_shaders.hpp"

namespace sw {

// GLSL wants #version ahead of everything else, so this text has to lead both shader sources.
std::string MeshLook::Defines() const {
    return "#version 330 core\n#extension GL_ARB_texture_gather : enable\n#define SHADOWS " +
           std::to_string(shadows) + "\n#define GLOSS " + (gloss ? "1" : "0") + "\n#define SIDE " +
           (sideTexture ? "1" : "0") + "\n#define VERTEX_LIT " + (vertexLit ? "1" : "0") +
           "\n#define FOG " + std::to_string(fog) + "\n";
}

MeshPrograms::Used MeshPrograms::Use(const MeshLook& look) {
    Slot& slot = programs_[look];
    if (!slot.program) {
        const std::string head = look.Defines();
        const std::string vertex = head + shaders::kMeshVertex;
        const std::string fragment = head + shaders::kFogAmount + shaders::kMeshFragment;
        const std::string name = "mesh (" + std::to_string(look.shadows) +
                                 (look.gloss ? " gloss" : "") + (look.sideTexture ? " side" : "") +
                                 (look.vertexLit ? " vertex-lit" : "") + " fog " +
                                 std::to_string(look.fog) + ")";
        slot.program = std::make_unique<ShaderProgram>(name, vertex.c_str(), fragment.c_str());
    }
    slot.program->Use();
    // True on a program's first use since frame_ changed, telling the caller its per-frame
    // uniforms are out of date; further uses in that frame return false.
    const bool stale = slot.frame != frame_;
    slot.frame = frame_;
    return {*slot.program, stale};
}

}  // namespace sw
