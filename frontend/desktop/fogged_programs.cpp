/*
 * Assembles and builds a shader variant on the first request for its fog mode, then reuses it.
 */
#include "frontend/desktop/fogged_programs.hpp"

#include <utility>

#include "frontend/desktop/scene_shaders.hpp"

namespace sw {

// Both source pointers are kept for later builds, so the texts must outlive this object.
FoggedPrograms::FoggedPrograms(std::string name, const char* vertexSource, const char* fragmentBody)
    : name_(std::move(name)), vertex_(vertexSource), fragment_(fragmentBody) {}

ShaderProgram& FoggedPrograms::Use(int fogMode) {
    // Keeps the slot index within 0 to 3: mode 2 uses slot 3, and 7 becomes -1, slot 0.
    if (fogMode < 0 || fogMode > 2) fogMode = -1;
    std::unique_ptr<ShaderProgram>& slot = programs_[static_cast<size_t>(fogMode + 1)];
    if (!slot) {
        // GLSL wants the version line first, and FOG must be defined before the code that depends
        // on it.
        const std::string fragment = "#version 330 core\n#define FOG " + std::to_string(fogMode) +
                                     "\n" + shaders::kFogAmount + fragment_;
        slot = std::make_unique<ShaderProgram>(name_ + " (fog " + std::to_string(fogMode) + ")",
                                               vertex_, fragment.c_str());
    }
    slot->Use();
    return *slot;
}

}  // namespace sw
