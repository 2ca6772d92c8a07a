#include "frontend/desktop/smoothed_view.hpp"

namespace sw {
namespace {

// Finds the direction of an edge from the 2 x 2 view pixels round the point and blends
// along it. A software rasteriser runs both sides of a branch for every pixel, so there is
// no early out for flat areas: every window pixel pays one gather and three filtered
// lookups, and flat ones blend with a weight of nought. Green stands in for luma: it
// carries most of it, and one gather fetches all four. Only the narrow blend along the
// edge: a wider one smeared small print such as the cars' numbers.
constexpr const char* kFragment = R"(#version 330 core
#extension GL_ARB_gpu_shader5 : enable
in vec2 vUv;
uniform sampler2D uView;
uniform vec2 uTexel;
out vec4 fragColor;
void main() {
#ifdef GL_ARB_gpu_shader5
    vec4 g = textureGather(uView, vUv, 1);  // (0, 1), (1, 1), (1, 0), (0, 0)
#else
    vec4 g = vec4(texture(uView, vUv + vec2(-0.5, 0.5) * uTexel).g,
                  texture(uView, vUv + vec2(0.5, 0.5) * uTexel).g,
                  texture(uView, vUv + vec2(0.5, -0.5) * uTexel).g,
                  texture(uView, vUv + vec2(-0.5, -0.5) * uTexel).g);
#endif
    float nw = g.w, ne = g.z, sw = g.x, se = g.y;
    vec3 m = texture(uView, vUv).rgb;
    float lo = min(min(nw, ne), min(sw, se));
    float hi = max(max(nw, ne), max(sw, se));
    vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 a = 0.5 * (texture(uView, vUv - dir * (1.0 / 6.0)).rgb +
                    texture(uView, vUv + dir * (1.0 / 6.0)).rgb);
    float edge = step(max(0.05, hi * 0.125), hi - lo);
    fragColor = vec4(mix(m, a, edge), 1.0);
}
)";

}  // namespace

SmoothedView::SmoothedView() : target_("smoothed 3D view", kFragment) {}

}  // namespace sw
