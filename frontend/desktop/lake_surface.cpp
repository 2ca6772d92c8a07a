#include "frontend/desktop/lake_surface.hpp"

#include "frontend/desktop/gl_api.hpp"

#include <string>

#include "frontend/desktop/gpu_meshes.hpp"
#include "platform/render/texture_painter.hpp"

namespace sw {
namespace {

constexpr const char* kLakeVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec3 vWorld;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

// Everything per pixel is a handful of multiplies, two cosines and the scene's one fog
// (FoggedPrograms puts FogAmount before it): the water may cover a good part of the screen
// on a software rasteriser. Colours arrive already in linear terms and lit, worked out once
// a frame rather than once a pixel.
constexpr const char* kLakeFragment = R"(
in vec3 vWorld;
uniform vec3 uEye;
uniform vec3 uDeep;      // linear, lit
uniform vec3 uSky;       // linear
uniform vec3 uGlint;     // linear: the sun's colour, strengthened
uniform vec3 uSunDirection;
uniform float uSeconds;
uniform vec3 uFogColor;  // linear
out vec4 fragColor;
void main() {
    vec3 toEye = uEye - vWorld;
    float d = length(toEye);
    vec3 v = toEye / max(d, 1e-4);
    // Two trains of ripples crossing at an angle and drifting at different speeds, so the
    // pattern does not visibly repeat. The slopes are small enough that the normal needs
    // no normalising.
    vec2 p = vWorld.xz;
    vec2 slope = vec2(0.06 * cos(p.x * 0.23 + p.y * 0.11 + uSeconds * 1.3),
                      0.05 * cos(p.y * 0.29 - p.x * 0.07 - uSeconds * 0.9));
    vec3 n = vec3(-slope.x, 1.0, -slope.y);
    // More of the sky and less of the water's own colour the lower the eye looks across it,
    // held short of a mirror: seen low, the sky it catches is the haze's own colour, and a
    // lake that showed only that would read as more haze.
    float edge = 1.0 - max(dot(n, v), 0.0);
    float edge2 = edge * edge;
    vec3 c = mix(uDeep, uSky, 0.06 + 0.6 * edge2 * edge2 * edge);
    float glint = max(dot(reflect(-v, n), -uSunDirection), 0.0);
    glint *= glint;
    glint *= glint;
    glint *= glint;
    glint *= glint;
    glint *= glint;
    c += uGlint * (glint * glint);
    fragColor = vec4(sqrt(mix(c, uFogColor, FogAmount(d))), 1.0);
}
)";

}  // namespace

LakeSurface::LakeSurface() : programs_("lakes", kLakeVertex, kLakeFragment) {}

LakeSurface::Look LakeSurface::For(const std::string& groundName) {
    Look look;
    if (TexturePainter::ThemeOf(groundName) == WorldTheme::Snow) {
        // Cold, dark water under a white sky.
        look.deep = {0.10f, 0.17f, 0.24f};
        look.sky = {0.80f, 0.86f, 0.92f};
    }
    return look;
}

void LakeSurface::Draw(const GpuMesh& mesh, const Look& look, const Frame& frame) {
    ShaderProgram& program = programs_.Use(frame.fogMode);
    program.Set("uModel", frame.model);
    program.Set("uViewProjection", frame.viewProjection);
    program.Set("uEye", frame.eye);
    // Light adds up in linear terms, with the gamma of two the meshes use.
    const glm::vec3 deep = look.deep * look.deep * (0.45f + 0.55f * frame.sunColor);
    // The horizon's haze is in the sky the water catches.
    const glm::vec3 sky = glm::mix(look.sky, frame.fogColor, frame.fogMode >= 0 ? 0.3f : 0.0f);
    program.Set("uDeep", deep);
    program.Set("uSky", sky * sky);
    program.Set("uGlint", frame.sunColor * frame.sunColor * 1.5f);
    program.Set("uSunDirection", frame.sunDirection);
    program.Set("uSeconds", frame.seconds);
    program.Set("uFogColor", frame.fogColor * frame.fogColor);
    program.Set("uFogParams", frame.fogParams);
    const int count = GpuMeshes::Bind(mesh);
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
}

}  // namespace sw
