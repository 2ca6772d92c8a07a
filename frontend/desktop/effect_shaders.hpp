#pragma once

// GLSL 3.30 sources of the effects: particles, line ribbons and blob shadows.
namespace sw::shaders {

// Effects take the scene's light the way the cheapest mesh look does (colour times the
// square root of the light summed in linear terms, see kMeshVertex's VERTEX_LIT), so dust
// on a dim lava road is as dim as the road under it instead of a bright grey cloud, and
// the light is worked out once per corner from uniforms alone. Glowing ones (sparks,
// neon, coin sparkle) and shadows stay as authored.
inline constexpr const char* kEffectVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform int uLit;
uniform vec3 uSunColor;  // linear
uniform vec3 uAmbient;   // linear
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vUv = aUv;
    vec3 light = vec3(1.0);
    if (uLit != 0) {
        // A cloud has no one facing: the sky's ambient as on a surface half turned up,
        // and part of the sun scattered through it.
        vec3 ambient = uAmbient * mix(vec3(0.62, 0.58, 0.52), vec3(1.08, 1.08, 1.12), 0.75);
        light = sqrt(ambient + uSunColor * 0.6);
    }
    vColor = vec4(aColor.rgb * light, aColor.a);
    vWorld = aPosition;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Written with premultiplied alpha (blended ONE, ONE_MINUS_SRC_ALPHA; glows ONE, ONE):
// a puff's soft rim fades to nothing rather than to a dark fringe where its colour and its
// coverage are filtered apart, and many overlapping puffs add up the way the fog they sit
// in does. Fog is mixed in linear terms like the meshes' own; FoggedPrograms puts the
// version line and kFogAmount before it.
inline constexpr const char* kEffectFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uTexture;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    float fog = FogAmount(length(vWorld - uCameraPosition));
    vec3 linear = mix(c.rgb * c.rgb, uFogColor * uFogColor, fog);
    fragColor = vec4(sqrt(linear) * c.a, c.a);
}
)";

}  // namespace sw::shaders
