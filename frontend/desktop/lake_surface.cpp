#include "frontend/desktop/lake_surface.hpp"

#include <epoxy/gl.h>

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

// Everything per pixel is a handful of multiplies and four cosines: the water may cover a
// good part of the screen on a software rasteriser.
constexpr const char* kLakeFragment = R"(#version 330 core
in vec3 vWorld;
uniform vec3 uEye;
uniform vec3 uDeep;
uniform vec3 uSky;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform float uSeconds;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams;
out vec4 fragColor;
void main() {
    vec3 toEye = uEye - vWorld;
    float d = length(toEye);
    vec3 v = toEye / max(d, 1e-4);
    // Two trains of ripples crossing at an angle, drifting at different speeds, so the
    // pattern never visibly repeats.
    vec2 p = vWorld.xz;
    float t = uSeconds;
    vec2 slope = 0.05 * vec2(cos(p.x * 0.23 + p.y * 0.11 + t * 1.3),
                             cos(p.y * 0.29 - p.x * 0.07 + t * 0.9)) +
                 0.03 * vec2(cos(dot(p, vec2(0.71, -0.45)) - t * 2.1),
                             cos(dot(p, vec2(0.37, 0.83)) + t * 1.7));
    vec3 n = normalize(vec3(-slope.x, 1.0, -slope.y));
    // More of the sky and less of the water's own colour the lower the eye looks across it.
    float facing = max(dot(n, v), 0.0);
    float edge = 1.0 - facing;
    // Held short of a mirror: seen low across it, the sky it catches is the haze's own
    // colour, and a lake that showed only that would read as more haze.
    float fresnel = 0.06 + 0.6 * edge * edge * edge * edge * edge;
    vec3 deep = uDeep * uDeep * (0.45 + 0.55 * uSunColor);
    vec3 c = mix(deep, uSky * uSky, fresnel);
    float glint = max(dot(reflect(-v, n), -uSunDirection), 0.0);
    glint *= glint;
    glint *= glint;
    glint *= glint;
    glint *= glint;
    glint *= glint;
    c += uSunColor * uSunColor * (glint * glint * 1.5);
    float fog = 0.0;
    if (uFogMode == 0) fog = clamp((d - uFogParams.x) / max(uFogParams.y - uFogParams.x, 0.001), 0.0, 1.0);
    else if (uFogMode > 0) fog = 1.0 - exp(-uFogParams.z * d);
    fragColor = vec4(sqrt(mix(c, uFogColor * uFogColor, fog)), 1.0);
}
)";

}  // namespace

LakeSurface::LakeSurface() : program_("lakes", kLakeVertex, kLakeFragment) {}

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
    program_.Use();
    program_.Set("uModel", frame.model);
    program_.Set("uViewProjection", frame.viewProjection);
    program_.Set("uEye", frame.eye);
    program_.Set("uDeep", look.deep);
    // The horizon's haze is in the sky the water catches.
    program_.Set("uSky", glm::mix(look.sky, frame.fogColor, frame.fogMode >= 0 ? 0.3f : 0.0f));
    program_.Set("uSunDirection", frame.sunDirection);
    program_.Set("uSunColor", frame.sunColor);
    program_.Set("uSeconds", frame.seconds);
    program_.Set("uFogMode", frame.fogMode);
    program_.Set("uFogColor", frame.fogColor);
    program_.Set("uFogParams", frame.fogParams);
    const int count = GpuMeshes::Bind(mesh);
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
}

}  // namespace sw
