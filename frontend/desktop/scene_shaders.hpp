/*
 * GLSL text, held as string constants, for lit meshes, for the depth pass that feeds their
 * shadows, and for the sky. The mesh vertex stage places each point in the world and in the
 * light's clip space; its fragment stage combines texture, light and shadow and ends with fog.
 * Both mesh stages need identical variant defines, since their matching `out` and `in`
 * declarations appear and vanish under the same conditions. The depth pass has to run before
 * meshes sample its result, and the sky suits the end of the opaque work because it sits at the
 * far plane. `uSunDirection` points away from the sun, so lighting negates it throughout.
 */
#pragma once

// GLSL 3.30 sources of the 3D view. Kept in one place so the lighting and fog of meshes,
// effects and the sky stay in step.
namespace sw::shaders {

// How much of the fog's colour covers a surface `d` metres from the eye, for the scene's
// one fog mode: FOG -1 none, 0 linear, 1 exponential, 2 exponential squared. The meshes,
// the lakes and the effects share it, so water and dust fade into the haze with the land.
inline constexpr const char* kFogAmount = R"(
uniform vec3 uFogParams;  // start, end, density
float FogAmount(float d) {
#if FOG == 0
    return clamp((d - uFogParams.x) / max(uFogParams.y - uFogParams.x, 0.001), 0.0, 1.0);
#elif FOG == 1
    return 1.0 - exp(-uFogParams.z * d);
#elif FOG == 2
    float k = uFogParams.z * d;
    return 1.0 - exp(-k * k);
#else
    return 0.0;
#endif
}
)";

// The mesh program's sources come in variants (see MeshLook): each leaves out the code a
// draw cannot use, because a software rasteriser runs both sides of every branch for every
// pixel. MeshPrograms puts the version line and the variant's defines before them (and
// kFogAmount before the fragment stage's):
//   SHADOWS     0 none, 1 one hard tap, 2 four filtered taps
//   GLOSS       the sun's highlight and the sky's sheen at grazing angles
//   SIDE        a second texture up the faces of a slab's edges
//   VERTEX_LIT  light summed per vertex and in screen terms, no highlight roll-off: the
//               cheapest look, for the low quality level
//   FOG         -1 none, 0 linear, 1 exponential, 2 exponential squared: a scene keeps
//               one fog, so the exponentials are not paid on every pixel of a linear one
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec2 aUvAxes;
layout(location = 4) in vec3 aColor;
layout(location = 5) in vec2 aFinish;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec3 uObjectScale;
uniform vec2 uTextureScale;
uniform vec2 uTextureOffset;
uniform vec3 uAlong;  // where each object axis's faces start, metres along that world axis
out vec3 vWorld;
out vec2 vUv;
out vec3 vColor;
out vec2 vFinish;
#if SIDE
out vec2 vSideUv;
flat out float vSide;
layout(location = 6) in vec3 aBakedSide;  // pieces merged into one buffer: z 1 on an edge face
#endif
#if SHADOWS
uniform mat4 uLightViewProjection;
uniform float uShadowNormalOffset;  // metres
out vec4 vLightClip;
#endif
#if VERTEX_LIT
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform float uGloss;
out vec3 vLight;  // what the surface's colour is multiplied by, in screen terms
#if GLOSS
out vec4 vSheen;  // highlight added in screen terms; how far towards the sky's colour
#endif
#else
out vec3 vNormal;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vColor = aColor;
    vFinish = aFinish;
    vWorld = world.xyz;
    vec3 normal = mat3(uNormalMatrix) * aNormal;
    vec2 uv = aUv;
    // Keep texels square on stretched faces: the shorter side spans the texture once.
    if (aUvAxes.x >= 0.0) {
        vec2 extent = vec2(uObjectScale[int(aUvAxes.x)], uObjectScale[int(aUvAxes.y)]);
        float side = max(min(abs(extent.x), abs(extent.y)), 0.001);
        uv *= abs(extent) / side;
        // Along a face the texture is pinned to the world: road pieces laid end to end,
        // overlapping at their joints, show the same texels there and no seam.
        uv.y += uAlong[int(aUvAxes.y)] / side;
    }
    vUv = uv * uTextureScale + uTextureOffset;
#if SIDE
    // Faces that run up the object's height (a slab's edges) carry their own texture:
    // v from bottom to top, u in world metres along the face so slabs in a line run on.
    vSide = 0.0;
    vSideUv = vec2(0.0);
    if (aBakedSide.z > 0.5) {
        vSideUv = aBakedSide.xy;
        vSide = 1.0;
    } else if (aUvAxes.x >= 0.0 && (aUvAxes.x == 1.0 || aUvAxes.y == 1.0)) {
        bool heightFirst = aUvAxes.x == 1.0;
        int k = int(heightFirst ? aUvAxes.y : aUvAxes.x);
        float t = heightFirst ? aUv.y : aUv.x;
        vSideUv = vec2((t * abs(uObjectScale[k]) + uAlong[k]) * 0.25, aPosition.y + 0.5);
        vSide = 1.0;
    }
#endif
#if SHADOWS
    // Looked up a little off the surface, along its normal: curved, smooth-shaded bodies
    // would otherwise shadow themselves in bands.
    vLightClip = uLightViewProjection * vec4(world.xyz + normalize(normal) * uShadowNormalOffset, 1.0);
#endif
#if VERTEX_LIT
    // Colours are authored as they show on screen and light adds up in linear terms with
    // a gamma of two; for a diffuse surface the square root of the light, times the
    // authored colour, is the same picture without the per-pixel conversions.
    vec3 n = normalize(normal);
    vec3 ambient = uAmbient * mix(vec3(0.62, 0.58, 0.52), vec3(1.08, 1.08, 1.12), n.y * 0.5 + 0.5);
    vLight = sqrt(ambient + uSunColor * max(dot(n, -uSunDirection), 0.0));
#if GLOSS
    float gloss = max(aFinish.x, uGloss);
    vec3 v = normalize(uCameraPosition - world.xyz);
    vec3 h = normalize(v - uSunDirection);
    float highlight = gloss > 0.0 ? pow(max(dot(n, h), 0.0), 16.0 + 80.0 * gloss) : 0.0;
    float rim = pow(1.0 - max(dot(n, v), 0.0), 4.0);
    vSheen = vec4(sqrt(uSunColor * (highlight * gloss * 0.9)), rim * gloss * 0.45);
#endif
#else
    vNormal = normal;
#endif
    gl_Position = uViewProjection * world;
}
)";

// Lighting comes first, then sheen, then glow, which pulls the result back to the unlit colour,
// and fog last so that it covers everything. ShadowLight returns 1 outside the map, so uncovered
// ground stays sunlit; with strength 0.8, a fully shaded point near its caster keeps 0.2 of the
// sun. Its metres conversion relies on depth being linear, as under an orthographic light.
// Comparison is sampler state, so `uShadowMap` needs it on and `uShadowDepths` needs it off.
// ToneMap leaves 0.5 alone, while 1.8 is 1.0 over the knee and gives 0.8 + 1 / 6, about 0.97; it
// approaches 1 without reaching it.
inline constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec2 vUv;
in vec3 vColor;
in vec2 vFinish;              // gloss, glow
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform float uEmission;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
#if SIDE
in vec2 vSideUv;
flat in float vSide;
uniform sampler2D uSideTexture;
#endif
#if VERTEX_LIT
in vec3 vLight;
#if GLOSS
in vec4 vSheen;
#endif
#else
in vec3 vNormal;
uniform float uGloss;         // the material's; built meshes carry their own per face
uniform vec3 uSunDirection;   // the way the light travels
uniform vec3 uSunColor;
uniform vec3 uAmbient;
#endif
#if SHADOWS
in vec4 vLightClip;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform sampler2D uShadowDepths;   // the shadow map's depths, uncompared
uniform float uShadowDepthRange;   // metres the depths span
uniform vec2 uShadowFade;          // metres below the caster where a shadow starts and ends fading
#endif
out vec4 fragColor;

#if SHADOWS
float ShadowLight() {
    vec3 p = vLightClip.xyz / vLightClip.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
#if SHADOWS == 1 && defined(GL_ARB_texture_gather)
    // One gather of the 2 x 2 texels round the point gives both the percentage lit and the
    // nearest texel's depth for the fade below, where a compared and a raw lookup took two.
    vec4 d = textureGather(uShadowDepths, p.xy);  // (0, 1), (1, 1), (1, 0), (0, 0)
    vec2 f = fract(p.xy / uShadowTexel - 0.5);
    vec4 lit4 = step(vec4(p.z), d);
    float lit = mix(mix(lit4.w, lit4.z, f.x), mix(lit4.x, lit4.y, f.x), f.y);
    vec2 row = f.y < 0.5 ? d.wz : d.xy;
    float caster = f.x < 0.5 ? row.x : row.y;
#elif SHADOWS == 1
    float lit = texture(uShadowMap, p);
    float caster = texture(uShadowDepths, p.xy).r;
#else
    // Four filtered taps cover a 3 x 3 texel footprint: soft edges at little cost.
    float o = uShadowTexel * 0.75;
    float lit = 0.25 * (texture(uShadowMap, p + vec3(-o, -o, 0.0)) + texture(uShadowMap, p + vec3(o, -o, 0.0)) +
                        texture(uShadowMap, p + vec3(-o, o, 0.0)) + texture(uShadowMap, p + vec3(o, o, 0.0)));
    float caster = texture(uShadowDepths, p.xy).r;
#endif
    if (lit >= 1.0) return 1.0;
    // Sky light fills a shadow in the further it falls from what casts it: the track's
    // shadow on the ground far below it fades away instead of lying there as a slab.
    float below = (p.z - caster) * uShadowDepthRange;
    float reach = 1.0 - smoothstep(uShadowFade.x, uShadowFade.y, below);
    return mix(1.0, lit, uShadowStrength * reach);
}
#endif

vec4 Texel() {
#if SIDE
    if (vSide > 0.5) return texture(uSideTexture, vSideUv);
#endif
    return texture(uTexture, vUv);
}

#if VERTEX_LIT
void main() {
    vec4 base = Texel() * uColor * vec4(vColor, 1.0);
    vec3 lit = base.rgb * vLight;
#if GLOSS
    lit = mix(lit + vSheen.rgb, uFogColor * 1.05, vSheen.a);
#endif
    lit = mix(lit, base.rgb, max(uEmission, vFinish.y));
    float fog = FogAmount(length(uCameraPosition - vWorld));
    fragColor = vec4(mix(lit, uFogColor, fog), base.a);
}
#else
// Colours are authored as they show on screen; light adds up in linear terms. A gamma of
// two is within a few per cent of the screen's curve and costs a multiply and a square
// root where the exact curve would cost a power per channel on every pixel.
vec3 ToLinear(vec3 c) { return c * c; }
vec3 ToScreen(vec3 c) { return sqrt(c); }
// Leaves everything below the knee as it is and rolls highlights (sun on white paint plus
// a glint) off towards white instead of clipping them flat.
vec3 ToneMap(vec3 c) {
    const float knee = 0.8;
    vec3 over = max(c - knee, 0.0);
    return min(c, vec3(knee)) + over / (1.0 + over / (1.0 - knee));
}

void main() {
    vec4 base = Texel() * uColor * vec4(vColor, 1.0);
    base.rgb = ToLinear(clamp(base.rgb, 0.0, 1.0));
    vec3 fogColor = ToLinear(uFogColor);
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float facing = max(dot(n, -uSunDirection), 0.0);
#if SHADOWS
    float shadow = facing > 0.0 ? ShadowLight() : 0.0;
#else
    float shadow = facing > 0.0 ? 1.0 : 0.0;
#endif
    float sun = facing * shadow;
    // Hemispheric: sky-lit from above, warm ground bounce from below.
    vec3 ambient = uAmbient * mix(vec3(0.62, 0.58, 0.52), vec3(1.08, 1.08, 1.12), n.y * 0.5 + 0.5);
    vec3 lit = base.rgb * (ambient + uSunColor * sun);
    vec3 toEye = uCameraPosition - vWorld;
    float distance = length(toEye);
#if GLOSS
    float gloss = max(vFinish.x, uGloss);
    if (gloss > 0.0) {
        // Lacquer, glass and metal: a sun highlight and the sky caught at grazing angles.
        vec3 v = toEye / max(distance, 1e-4);
        vec3 h = normalize(v - uSunDirection);
        float highlight = pow(max(dot(n, h), 0.0), 16.0 + 80.0 * gloss);
        float rim = pow(1.0 - max(dot(n, v), 0.0), 4.0);
        lit += uSunColor * (highlight * shadow * gloss * 0.9);
        lit = mix(lit, fogColor * 1.1, rim * gloss * 0.45);
    }
#endif
    lit = mix(lit, base.rgb, max(uEmission, vFinish.y));
    float fog = FogAmount(distance);
    fragColor = vec4(ToScreen(ToneMap(mix(lit, fogColor, fog))), base.a);
}
#endif
)";

// Writes casters into the shadow map with the same model and light matrices the mesh vertex stage
// uses for its lookup. Keep the two in step: a vertex moved in one stage but not the other would
// part a shadow from its object. The normal offset belongs to the lookup alone, so stored depths
// stay on the true surface. With GL's default depth range, light clip z 0.2 at w 1 is stored as
// 0.6, which is what ShadowLight's `* 0.5 + 0.5` yields for comparison. Only attribute 0 is read,
// at the location the mesh stage gives positions, so a mesh's vertex layout serves both passes.
inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightViewProjection;
uniform mat4 uModel;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";

// The empty body is enough because the rasteriser supplies each fragment's depth when
// `gl_FragDepth` is not written, and that also lets the depth test run early. With no colour
// output declared, any colour buffer left writable during this pass would receive undefined
// values; the pass is meant for a depth-only target or masked colour writes. Nothing is discarded,
// so a triangle casts its whole outline whatever the alpha of its texture. Cut-out shadows would
// need texture coordinates passed on from the depth vertex stage as well as a texture lookup and a
// discard here.
inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// Needs no vertex buffer: a draw of three vertices gives ids 0, 1 and 2, which become the corners
// (-1, -1), (3, -1) and (-1, 3). The screen's square lies inside that triangle, and clipping drops
// the rest. The corners run counter-clockwise, so default back-face culling keeps it. A core
// profile still requires some vertex array object to be bound, even an empty one. With z equal to
// w the depth comes out as exactly 1.0, the usual clear value, so the depth test must accept
// equality (GL_LEQUAL); GL_LESS would reject the sky everywhere.
inline constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    // One triangle that covers the screen.
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vNdc = p;
    // On the far plane: drawn after the world, it fills only what nothing else covers.
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Unprojects the pixel onto the far plane to get a view ray, so the inverse matrix and
// `uCameraPosition` must come from the same camera as the world pass. Layers go on from back to
// front: gradient, clouds, sun, far hills, near hills, haze; hills added before the sun would have
// its glow on top of them. Ridge heights are compared with `dir.y`, the sine of the elevation, not
// an angle. Heading maps to 0..1: +x reads u 0.5 and +z reads 0.75, and the ends meet at -x, so
// the ridge texture has to wrap in u. Adding 0.08 bounds the cloud coordinates near the horizon.
inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform sampler2D uSky;
uniform sampler2D uClouds;
uniform vec4 uSkyTint;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uFogColor;
uniform float uHorizonFog;
uniform sampler2D uRidges;  // heights of the far and near hills by heading (SkyRidges)
out vec4 fragColor;

void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
    float up = dir.y;
    // Row 0 of the sky texture is the zenith, its last row the horizon.
    vec3 sky = texture(uSky, vec2(0.5, clamp(1.0 - up, 0.0, 1.0))).rgb * uSkyTint.rgb;
    if (up < 0.0) sky *= 0.85;
    float sunDot = max(dot(dir, -uSunDirection), 0.0);
    if (up > 0.01) {
        // A cloud deck overhead, thinning towards the horizon.
        vec2 deck = dir.xz / (up + 0.08) * 0.045;
        float cover = texture(uClouds, deck).a * smoothstep(0.01, 0.22, up);
        vec3 cloud = mix(vec3(0.86, 0.88, 0.92), vec3(1.0), cover) * (0.85 + 0.3 * uSunColor);
        sky = mix(sky, min(cloud, vec3(1.0)), cover * 0.85);
    }
    sky += uSunColor * (pow(sunDot, 600.0) * 1.5 + pow(sunDot, 12.0) * 0.15);
    // Two ranges of hills far off, the further one paler in the haze.
    vec2 ridges = texture(uRidges, vec2(atan(dir.z, dir.x) * 0.15915494 + 0.5, 0.5)).rg;
    float back = ridges.x, front = ridges.y;
    vec3 range = mix(uFogColor, vec3(0.36, 0.42, 0.52) * (0.6 + 0.4 * uFogColor), 0.3);
    vec3 hills = mix(uFogColor, vec3(0.25, 0.33, 0.30) * (0.5 + 0.5 * uFogColor), 0.5);
    float edge = fwidth(up) * 1.5;
    sky = mix(sky, range, 1.0 - smoothstep(back - edge, back, up));
    sky = mix(sky, hills, 1.0 - smoothstep(front - edge, front, up));
    float haze = (1.0 - smoothstep(0.0, 0.25, abs(up))) * uHorizonFog;
    fragColor = vec4(mix(sky, uFogColor, haze * 0.75), 1.0);
}
)";

}  // namespace sw::shaders
