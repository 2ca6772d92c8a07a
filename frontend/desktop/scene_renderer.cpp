#include "frontend/desktop/scene_renderer.hpp"
#include "frontend/desktop/gl_api.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "frontend/desktop/baked_piece.hpp"
#include "frontend/desktop/effect_shaders.hpp"
#include "frontend/desktop/figure_geometry.hpp"
#include "frontend/desktop/gl_textures.hpp"
#include "frontend/desktop/road_bend_geometry.hpp"
#include "frontend/desktop/scene_shaders.hpp"
#include "frontend/desktop/terrain_view.hpp"
#include "frontend/desktop/vehicle_geometry.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/figure_look.hpp"
#include "platform/render/light.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/quality_settings.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/road_bend.hpp"
#include "platform/render/terrain.hpp"
#include "platform/render/vehicle_look.hpp"

namespace sw {
namespace {

// The shadowed square follows the camera: wide enough for the track ahead of the vehicle.
constexpr float kShadowExtent = 90.0f;
// Beyond this (metres) a car is some eighty pixels long at 720 lines and a wheel a dozen
// across: the finer steps round their curves are lost in the pixels.
constexpr float kFullDetailDistance = 30.0f;
const char* const kDefaultSky = "Sky_01";

// Meshes span a unit cube before scale: the sphere round it, metres.
float BoundingRadius(const glm::vec3& scale) {
    return 0.87f * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
}

// The view is culled with a sphere a little wider than the one the distance cull uses:
// a mitred chord's corners reach past the box it replaces.
float FrustumRadius(float radius) {
    return radius * 1.25f + 1.0f;
}

// Light colours are chosen as they look on screen; the shader sums light in linear terms.
glm::vec3 LinearLight(const glm::vec3& c) {
    const glm::vec3 v = glm::max(c, glm::vec3(0.0f));
    return v * v;  // the shader's own curve
}

}  // namespace

SceneRenderer::SceneRenderer(Engine& engine, GlTextures& textures)
    : engine_(engine),
      textures_(textures),
      depthProgram_("shadow depth", shaders::kDepthVertex, shaders::kDepthFragment),
      skyProgram_("sky", shaders::kSkyVertex, shaders::kSkyFragment),
      effectPrograms_("effects", shaders::kEffectVertex, shaders::kEffectFragment) {
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &effectVao_);
    glBindVertexArray(effectVao_);
    glGenBuffers(1, &effectVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, effectVbo_);
    const auto stride = static_cast<GLsizei>(sizeof(EffectVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(EffectVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(EffectVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(EffectVertex, color)));
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    glDeleteBuffers(1, &effectVbo_);
    glDeleteVertexArrays(1, &effectVao_);
    glDeleteVertexArrays(1, &emptyVao_);
}

void SceneRenderer::Draw(glm::ivec2 viewport, const QualityLevel& quality) {
    stats_ = {};
    if (viewport.x <= 0 || viewport.y <= 0) return;
    const float aspect = static_cast<float>(viewport.x) / static_cast<float>(viewport.y);
    view_ = FindCameraView(engine_, aspect, quality.drawDistanceScale);
    textures_.BlendMipLevels(quality.blendMipLevels);
    textures_.Anisotropy(quality.anisotropy);
    vertexLit_ = quality.vertexLighting;
    // The fog picks the program variants (a scene keeps one), so the warm-up needs it.
    const RenderSettings* settings = RenderSettings::Active(engine_);
    fogMode_ = (settings && settings->fog) ? static_cast<int>(settings->fogMode) : -1;
    fogColor_ = settings ? settings->fogColor : glm::vec3(0.7f, 0.8f, 0.9f);
    fogParams_ = settings ? glm::vec3(settings->fogStartDistance, settings->fogEndDistance,
                                      settings->fogDensity)
                          : glm::vec3(0.0f);
    // On the first frame at a quality (after its texture filters are set), whether it
    // shows the world or not: the game opens on a menu with the world behind it, so
    // waiting for a frame without one left the first level to pay for every program.
    if (warmedUpLevel_ != quality.level) WarmUp(viewport, quality);
    drawnPoses_.Gather(engine_);
    dances_.Gather(engine_);
    if (view_.camera) view_.Shift(drawnPoses_.CameraShift(*view_.camera));
    const glm::mat4 viewProjection = view_.projection * view_.view;
    frustum_ = ViewFrustum(viewProjection);

    // Lighting of the frame.
    const Light* sun = Light::Sun(engine_);
    sunDirection_ = sun ? sun->direction() : glm::normalize(glm::vec3(0.3f, -0.8f, 0.5f));
    sunColor_ = sun ? sun->color * sun->intensity : glm::vec3(0.0f);
    ambient_ = settings ? settings->ambientLight : glm::vec3(0.45f, 0.48f, 0.55f);
    shadowStrength_ = sun ? sun->shadowStrength : 0.0f;
    shadowMode_ = 0;
    if (sun && sun->shadows != ShadowMode::None && quality.shadowMapSize > 0) {
        shadowMode_ = (sun->shadows == ShadowMode::Soft && quality.softShadows) ? 2 : 1;
    }

    if (!view_.found) {
        // Nothing looks at the world (menus, loading): a plain dark backdrop for the UI.
        glViewport(0, 0, viewport.x, viewport.y);
        glClearColor(0.05f, 0.06f, 0.08f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    Collect();
    glm::mat4 lightViewProjection(1.0f);
    if (shadowMode_ > 0) {
        shadowMap_.Resize(quality.shadowMapSize);
        const glm::vec3 forward = glm::vec3(glm::inverse(view_.view)[2]);
        const glm::vec3 focus = ShadowMap::Focus(view_.position, forward, kShadowExtent);
        lightViewProjection = shadowMap_.LightViewProjection(focus, sunDirection_, kShadowExtent);
        DrawShadows(lightViewProjection);
    }

    glViewport(0, 0, viewport.x, viewport.y);
    glClearColor(fogColor_.x, fogColor_.y, fogColor_.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    BeginOpaque();

    viewProjection_ = viewProjection;
    lightViewProjection_ = lightViewProjection;
    meshPrograms_.NewFrame();
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMode_ > 0 ? shadowMap_.texture() : 0);
    // The same depths again, read raw: how far below its caster a shadow falls.
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, shadowMode_ > 0 ? shadowMap_.texture() : 0);
    glBindSampler(2, shadowMode_ > 0 ? shadowMap_.rawSampler() : 0);
    glActiveTexture(GL_TEXTURE0);

    DrawOpaqueSkyAndTransparent(viewProjection);
    DrawLakes(viewProjection);
    blobVertices_.clear();
    if (quality.shadowMapSize <= 0) {
        blobShadows_.Gather(engine_, drawnPoses_, view_.position);
        BuildBlobs();
    }
    BuildEffects();
    DrawEffects(viewProjection);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

void SceneRenderer::Collect() {
    opaque_.clear();
    transparent_.clear();
    batches_.BeginFrame();
    for (MeshRenderer* r : engine_.LiveComponents<MeshRenderer>()) {
        if (!r->isActiveAndEnabled()) continue;
        const glm::vec3 scale = r->transform().lossyScale();
        Add(r->gameObject(), MeshOf(*r, scale), r->drawnMaterial(), BoundingRadius(scale),
            r->castShadows, r->receiveShadows, r);
    }
    batches_.EndFrame();
    for (const StaticBatches::Batch* batch : batches_.batches()) {
        for (const StaticBatches::Range& piece : batch->ranges) {
            if (Shows(piece)) {
                ++stats_.merged;
            } else {
                ++stats_.culled;
            }
        }
    }
    AddTerrain();
    for (VehicleLook* look : engine_.LiveComponents<VehicleLook>()) {
        if (!look->isActiveAndEnabled()) continue;
        const MeshDetail detail = DetailAt(look->transform());
        const GpuMesh& mesh = meshes_.Built(
            ShapeKey(*look, detail), [look, detail] { return BuildVehicleBody(*look, detail); });
        Add(look->gameObject(), mesh, nullptr, 0.55f * std::max(look->length, look->width), true,
            true);
    }
    for (WheelLook* look : engine_.LiveComponents<WheelLook>()) {
        if (!look->isActiveAndEnabled()) continue;
        const MeshDetail detail = DetailAt(look->transform());
        const GpuMesh& mesh = meshes_.Built(ShapeKey(*look, detail),
                                            [look, detail] { return BuildWheel(*look, detail); });
        // The body's shadow covers the wheels' almost everywhere; casting them too would
        // set up most of a car's triangles a second time each frame.
        Add(look->gameObject(), mesh, nullptr, look->radius * 1.2f, false, true);
    }
    for (FigureLook* look : engine_.LiveComponents<FigureLook>()) {
        if (!look->isActiveAndEnabled()) continue;
        const GpuMesh& mesh = meshes_.Built(ShapeKey(*look), [look] { return BuildFigure(*look); });
        Add(look->gameObject(), mesh, nullptr, look->height * 0.6f, true, true);
    }
    // Near to far for opaque (early depth rejects), far to near for blending.
    std::sort(opaque_.begin(), opaque_.end(),
              [](const Item& a, const Item& b) { return a.distance < b.distance; });
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Item& a, const Item& b) { return a.distance > b.distance; });
    for (const std::vector<Item>* items : {&opaque_, &transparent_}) {
        stats_.meshes += static_cast<int>(
            std::count_if(items->begin(), items->end(), [](const Item& i) { return i.inView; }));
    }
    stats_.meshes += stats_.merged;
}

MeshDetail SceneRenderer::DetailAt(const Transform& t) const {
    // Low trades the finer curves for frame rate as it trades the sun's shadows.
    if (vertexLit_) return MeshDetail::Light;
    const glm::vec3 at(t.localToWorldMatrix()[3]);
    return glm::length(at - view_.position) > kFullDetailDistance ? MeshDetail::Light
                                                                  : MeshDetail::Full;
}

void SceneRenderer::AddTerrain() {
    lakeMesh_ = nullptr;
    // One level shows at a time; its ground carries the hills.
    for (Terrain* terrain : engine_.LiveComponents<Terrain>()) {
        if (!terrain->isActiveAndEnabled()) continue;
        const GpuMesh& mesh = terrain_.Of(*terrain, engine_, meshes_);
        if (mesh.indexCount == 0) return;
        const GpuMesh& lakes = terrain_.LakesOf(*terrain, engine_, meshes_);
        if (lakes.indexCount > 0) {
            lakeMesh_ = &lakes;
            lakeModel_ = terrain->transform().localToWorldMatrix();
            lakeLook_ = LakeSurface::For(TerrainView::GroundOf(*terrain));
        }
        const MeshRenderer* plane = terrain->gameObject().GetComponent<MeshRenderer>();
        // Its shadow would fall on nothing but itself, far from the track.
        const std::size_t before = opaque_.size();
        Add(terrain->gameObject(), mesh, plane ? plane->drawnMaterial() : nullptr,
            BoundingRadius(terrain->transform().lossyScale()), false, true);
        if (opaque_.size() > before) {
            opaque_.back().ground = true;
            opaque_.back().tiles = &terrain_.tiles();
            opaque_.back().layer = terrain->gameObject().layer();
        }
        return;
    }
}

const GpuMesh& SceneRenderer::MeshOf(const MeshRenderer& renderer, const glm::vec3& scale) {
    if (renderer.mesh == PrimitiveMesh::Box) {
        if (const RoadBend* bend = renderer.gameObject().GetComponent<RoadBend>()) {
            return meshes_.Built(ShapeKey(*bend, scale),
                                 [bend, scale] { return BuildRoadBend(*bend, scale); });
        }
    }
    return meshes_.Primitive(renderer.mesh);
}

void SceneRenderer::Add(const GameObject& object, const GpuMesh& mesh, const Material* material,
                        float radius, bool castShadows, bool receiveShadows,
                        const MeshRenderer* renderer) {
    const Transform& t = object.transform();
    const glm::mat4 model =
        drawnPoses_.CorrectionOf(t) * dances_.CorrectionOf(t) * t.localToWorldMatrix();
    const bool onBody = drawnPoses_.OnBody(t);
    const bool transparent = material && material->transparent();
    // Offered whether or not it is seen this frame: a piece that left its batch each time
    // it passed out of view would rebuild the batch all the way round the track.
    if (renderer && !onBody && !transparent &&
        batches_.Offer(StillPiece{.owner = renderer,
                                  .material = material,
                                  .mesh = renderer->mesh,
                                  .bend = &mesh == &meshes_.Primitive(renderer->mesh)
                                              ? nullptr
                                              : object.GetComponent<RoadBend>(),
                                  .model = model,
                                  .scale = t.lossyScale(),
                                  .radius = radius,
                                  .layer = object.layer(),
                                  .castShadows = castShadows,
                                  .receiveShadows = receiveShadows}))
        return;
    const glm::vec3 position(model[3]);
    // Distance to the nearest part of the object's bounding sphere.
    const float distance = std::max(0.0f, glm::length(position - view_.position) - radius);
    if (!view_.Draws(object.layer(), distance)) {
        ++stats_.culled;
        return;
    }
    // Out of the picture, it may still throw a shadow into it.
    const bool inView = !renderer || frustum_.Touches(position, FrustumRadius(radius));
    if (!inView && (transparent || !castShadows || shadowMode_ == 0)) {
        ++stats_.culled;
        return;
    }
    const Item item{.mesh = &mesh,
                    .material = material,
                    .model = model,
                    .scale = t.lossyScale(),
                    .radius = radius,
                    .distance = distance,
                    .castShadows = castShadows,
                    .receiveShadows = receiveShadows,
                    .onBody = onBody,
                    .inView = inView,
                    .ground = false};
    if (!inView) ++stats_.culled;
    (transparent ? transparent_ : opaque_).push_back(item);
}

bool SceneRenderer::Shows(const StaticBatches::Range& piece) const {
    const float distance =
        std::max(0.0f, glm::length(piece.center - view_.position) - piece.radius);
    return view_.Draws(piece.layer, distance) &&
           frustum_.Touches(piece.center, FrustumRadius(piece.radius));
}

void SceneRenderer::DrawShadows(const glm::mat4& lightViewProjection) {
    // The view may be drawn off screen (edge smoothing): back to that target afterwards.
    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowMap_.framebuffer());
    glViewport(0, 0, shadowMap_.size(), shadowMap_.size());
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // Only the faces turned from the sun are stored: the lit side of a closed shape then
    // never shadows itself, so rounded bodies do not band.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glFrontFace(GL_CW);
    // Slope-scaled bias for what is left (open quads, the ground).
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    depthProgram_.Use();
    depthProgram_.Set("uLightViewProjection", lightViewProjection);
    // What is out of view counts only when its shadow can fall into view: a caster
    // behind the camera costs the whole of its mesh's setup for nothing on screen.
    auto casts = [&](const glm::vec3& centre, float radius, bool inView) {
        if (!ShadowMap::Casts(lightViewProjection, centre, radius, kShadowExtent)) return false;
        if (inView) return true;
        const ShadowMap::Reach reach = ShadowMap::ShadowReach(centre, radius, sunDirection_);
        return frustum_.Touches(reach.centre, reach.radius);
    };
    for (const Item& item : opaque_) {
        if (!item.castShadows || !casts(glm::vec3(item.model[3]), item.radius, item.inView))
            continue;
        depthProgram_.Set("uModel", item.model);
        const int count = GpuMeshes::Bind(*item.mesh);
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
        ++stats_.shadowCasters;
    }
    if (drawBatches_) {
        depthProgram_.Set("uModel", glm::mat4(1.0f));
        for (const StaticBatches::Batch* batch : batches_.batches()) {
            stats_.shadowCasters += batches_.Draw(*batch, [&](const StaticBatches::Range& r) {
                return r.castShadows && casts(r.center, r.radius, false);
            });
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
}

void SceneRenderer::PullTowardsEye(bool pull) {
    // A deck that slides over the road's end lies in the road's plane; without a rule for
    // the tie the two surfaces fight in stripes.
    if (pull == pulled_) return;
    pulled_ = pull;
    if (pull) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -4.0f);
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
}

// Opaque items, then the sky behind them, then the see-through ones over both, sorted as
// DrawItems was given them; the frame and the shader warm-up share the order.
void SceneRenderer::DrawOpaqueSkyAndTransparent(const glm::mat4& viewProjection) {
    // The hills go in last: what stands on them is then in front already, so their hidden
    // pixels are not shaded, and a slab flush with the ground wins the depth tie.
    DrawItems(opaque_, false, Pick::AboveGround);
    if (drawBatches_) DrawBatches();
    DrawItems(opaque_, false, Pick::Ground);
    DrawSky(viewProjection);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDepthFunc(GL_LESS);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawItems(transparent_, true);
    glDisable(GL_CULL_FACE);
}

void SceneRenderer::DrawSky(const glm::mat4& viewProjection) {
    const RenderSettings* settings = RenderSettings::Active(engine_);
    const Material* sky = settings && settings->skybox ? settings->skybox.get() : nullptr;
    // Only where the world left the far plane's depth; the full-screen triangle's winding
    // is not the meshes'.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    skyProgram_.Use();
    skyProgram_.Set("uInverseViewProjection", glm::inverse(viewProjection));
    skyProgram_.Set("uCameraPosition", view_.position);
    skyProgram_.Set("uSkyTint", sky ? sky->color : glm::vec4(1.0f));
    skyProgram_.Set("uSunDirection", sunDirection_);
    skyProgram_.Set("uSunColor", sunColor_);
    skyProgram_.Set("uFogColor", fogColor_);
    skyProgram_.Set("uHorizonFog", fogMode_ >= 0 ? 0.6f : 0.0f);
    skyProgram_.Set("uSky", 0);
    skyProgram_.Set("uClouds", 3);
    skyProgram_.Set("uRidges", 5);
    glActiveTexture(GL_TEXTURE5);
    glBindTexture(GL_TEXTURE_2D, skyRidges_.texture());
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, textures_.Surface("Sky_Clouds"));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(
        GL_TEXTURE_2D,
        textures_.Surface(sky && !sky->mainTexture.empty() ? sky->mainTexture : kDefaultSky));
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

MeshLook SceneRenderer::LookOf(const Material* material, bool receiveShadows,
                               bool transparent) const {
    MeshLook look;
    look.vertexLit = vertexLit_;
    look.shadows = receiveShadows && !transparent && !vertexLit_ ? shadowMode_ : 0;
    // Built meshes (bodies, wheels, figures) carry their finish per face.
    look.gloss = !material || material->gloss > 0.0f;
    look.sideTexture = material && !material->sideTexture.empty();
    look.fog = fogMode_;
    return look;
}

ShaderProgram& SceneRenderer::UseMesh(const MeshLook& look) {
    const MeshPrograms::Used used = meshPrograms_.Use(look);
    ShaderProgram& p = used.program;
    if (!used.needsFrameUniforms) return p;
    p.Set("uViewProjection", viewProjection_);
    p.Set("uLightViewProjection", lightViewProjection_);
    p.Set("uSunDirection", sunDirection_);
    p.Set("uSunColor", LinearLight(sunColor_));
    p.Set("uAmbient", LinearLight(ambient_));
    p.Set("uShadowStrength", shadowStrength_);
    p.Set("uShadowTexel", shadowMap_.size() > 0 ? 1.0f / shadowMap_.size() : 0.0f);
    // One shadow texel.
    p.Set("uShadowNormalOffset", shadowMap_.size() > 0 ? kShadowExtent / shadowMap_.size() : 0.0f);
    p.Set("uShadowDepthRange", ShadowMap::kDepthRange);
    p.Set("uShadowFade", glm::vec2(ShadowMap::kFadeStart, ShadowMap::kReach));
    p.Set("uShadowDepths", 2);
    p.Set("uCameraPosition", view_.position);
    p.Set("uTexture", 0);
    p.Set("uShadowMap", 1);
    p.Set("uSideTexture", 4);
    SetFog(p);
    return p;
}

namespace {
const Material kPlain("Default");
}  // namespace

void SceneRenderer::DrawItems(const std::vector<Item>& items, bool transparent, Pick pick) {
    boundTexture_ = ~0u;
    boundSide_ = ~0u;
    ShaderProgram* program = nullptr;
    MeshLook inUse;
    for (const Item& item : items) {
        if (!item.inView) continue;
        if (pick != Pick::All && item.ground != (pick == Pick::Ground)) continue;
        PullTowardsEye(item.onBody);
        const Material& m = item.material ? *item.material : kPlain;
        const MeshLook look = LookOf(item.material, item.receiveShadows, transparent);
        if (!program || look != inUse) {
            program = &UseMesh(look);
            inUse = look;
        }
        ShaderProgram& p = *program;
        p.Set("uModel", item.model);
        p.Set("uNormalMatrix", glm::transpose(glm::inverse(item.model)));
        p.Set("uObjectScale", item.scale);
        p.Set("uAlong", AxisStarts(item.model, item.scale));
        SetMaterial(p, m);
        DrawElements(item);
        ++stats_.draws;
    }
    PullTowardsEye(false);
}

void SceneRenderer::DrawElements(const Item& item) {
    const int count = GpuMeshes::Bind(*item.mesh);
    if (!item.tiles) {
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
        return;
    }
    // The hills are one mesh over the whole ground: most of it lies behind the camera or
    // past the draw distance, and every triangle sent costs the drawing thread its setup.
    tileCounts_.clear();
    tileStarts_.clear();
    const glm::mat3 axes(item.model);
    const glm::mat3 reach(glm::abs(axes[0]), glm::abs(axes[1]), glm::abs(axes[2]));
    for (const TerrainTile& tile : *item.tiles) {
        const glm::vec3 center(item.model * glm::vec4(tile.center, 1.0f));
        const float radius = glm::length(reach * tile.half);
        const float distance = std::max(0.0f, glm::length(center - view_.position) - radius);
        if (!view_.Draws(item.layer, distance) || !frustum_.Touches(center, radius)) continue;
        tileCounts_.push_back(static_cast<int>(tile.indexCount));
        tileStarts_.push_back(
            reinterpret_cast<const void*>(std::size_t{tile.firstIndex} * sizeof(std::uint32_t)));
    }
    if (tileCounts_.empty()) return;
    glMultiDrawElements(GL_TRIANGLES, tileCounts_.data(), GL_UNSIGNED_INT, tileStarts_.data(),
                        static_cast<GLsizei>(tileCounts_.size()));
}

void SceneRenderer::DrawBatches() {
    // Merged pieces are in world space already, with their texture coordinates worked out.
    for (const StaticBatches::Batch* batch : batches_.batches()) {
        const Material& m = batch->material ? *batch->material : kPlain;
        ShaderProgram& p = UseMesh(LookOf(batch->material, batch->receiveShadows, false));
        p.Set("uModel", glm::mat4(1.0f));
        p.Set("uNormalMatrix", glm::mat4(1.0f));
        p.Set("uObjectScale", glm::vec3(1.0f));
        p.Set("uAlong", glm::vec3(0.0f));
        SetMaterial(p, m);
        if (batches_.Draw(*batch, [this](const StaticBatches::Range& r) { return Shows(r); }) > 0)
            ++stats_.draws;
    }
}

void SceneRenderer::SetMaterial(ShaderProgram& p, const Material& m) {
    p.Set("uTextureScale", m.mainTextureScale);
    p.Set("uTextureOffset", m.mainTextureOffset);
    p.Set("uColor", m.color);
    p.Set("uEmission", m.emission);
    p.Set("uGloss", m.gloss);
    const unsigned side = m.sideTexture.empty() ? 0u : textures_.Surface(m.sideTexture);
    if (side != 0u && side != boundSide_) {
        glActiveTexture(GL_TEXTURE4);
        glBindTexture(GL_TEXTURE_2D, side);
        glActiveTexture(GL_TEXTURE0);
        boundSide_ = side;
    }
    const unsigned texture = textures_.Surface(m.mainTexture);
    if (texture != boundTexture_) {
        glBindTexture(GL_TEXTURE_2D, texture);
        boundTexture_ = texture;
    }
}

std::vector<SceneRenderer::EffectVertex>& SceneRenderer::EffectVerticesFor(
    const ParticleSystem& fx) {
    if (fx.glow) return glowVertices_;
    return fx.soft ? puffVertices_ : particleVertices_;
}

void SceneRenderer::BuildEffects() {
    particleVertices_.clear();
    glowVertices_.clear();
    puffVertices_.clear();
    lineVertices_.clear();
    const glm::mat4 cameraWorld = glm::inverse(view_.view);
    const glm::vec3 right(cameraWorld[0]), up(cameraWorld[1]);
    for (ParticleSystem* fx : engine_.LiveComponents<ParticleSystem>()) {
        if (!fx->isActiveAndEnabled()) continue;
        std::vector<EffectVertex>& out = EffectVerticesFor(*fx);
        for (const Particle& p : fx->particles()) {
            if (!view_.Draws(fx->gameObject().layer(), glm::length(p.position - view_.position)))
                continue;
            const float h = fx->SizeOf(p) * 0.5f;
            const glm::vec4 c = fx->ColorOf(p);
            const glm::vec3 a = p.position - right * h - up * h,
                            b = p.position + right * h - up * h;
            const glm::vec3 cc = p.position + right * h + up * h,
                            d = p.position - right * h + up * h;
            out.insert(out.end(), {{a, {0, 0}, c},
                                   {b, {1, 0}, c},
                                   {cc, {1, 1}, c},
                                   {a, {0, 0}, c},
                                   {cc, {1, 1}, c},
                                   {d, {0, 1}, c}});
            ++stats_.particles;
        }
    }
    ribbons_.Clear();
    for (LineRenderer* line : engine_.LiveComponents<LineRenderer>()) {
        if (!line->isActiveAndEnabled() || line->positionCount() < 2) continue;
        const int n = line->positionCount();
        const int segments = line->loop ? n : n - 1;
        for (int i = 0; i < segments; ++i) {
            const float t0 = static_cast<float>(i) / segments,
                        t1 = static_cast<float>(i + 1) / segments;
            ribbons_.Add(line->WorldPoint(i), line->WorldPoint((i + 1) % n),
                         glm::mix(line->startWidth, line->endWidth, t0),
                         glm::mix(line->startWidth, line->endWidth, t1),
                         glm::mix(line->startColor, line->endColor, t0),
                         glm::mix(line->startColor, line->endColor, t1));
        }
    }
    ribbonVertices_.clear();
    ribbons_.Build(view_.position, right, ribbonVertices_);
    const glm::vec2 mid(0.5f);  // the middle of the white texture
    for (const RibbonStrip::Vertex& v : ribbonVertices_)
        lineVertices_.push_back({v.position, mid, v.color});
    stats_.lineSegments += ribbons_.pieceCount();
}

void SceneRenderer::BuildBlobs() {
    constexpr int kSides = 20;
    const glm::vec2 mid(0.5f);  // the middle of the white texture
    for (const Blob& b : blobShadows_.blobs()) {
        // Two axes across the ground's surface.
        const glm::vec3 n = glm::normalize(b.normal);
        const glm::vec3 side = glm::normalize(
            glm::cross(n, std::abs(n.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0)));
        const glm::vec3 along = glm::cross(side, n);
        // Evenly dark out to the core, then fading to nothing at the rim: a soft edge
        // without a texture.
        constexpr float kCore = 0.55f;
        const glm::vec4 dark(0, 0, 0, b.darkness), clear(0, 0, 0, 0);
        const float step = 6.2831853f / kSides;
        for (int i = 0; i < kSides; ++i) {
            const float a0 = step * i, a1 = step * (i + 1);
            const glm::vec3 d0 = side * std::cos(a0) + along * std::sin(a0);
            const glm::vec3 d1 = side * std::cos(a1) + along * std::sin(a1);
            const glm::vec3 c0 = b.center + d0 * (b.radius * kCore),
                            c1 = b.center + d1 * (b.radius * kCore);
            const glm::vec3 r0 = b.center + d0 * b.radius, r1 = b.center + d1 * b.radius;
            blobVertices_.insert(blobVertices_.end(), {{b.center, mid, dark},
                                                       {c0, mid, dark},
                                                       {c1, mid, dark},
                                                       {c0, mid, dark},
                                                       {r0, mid, clear},
                                                       {r1, mid, clear},
                                                       {c0, mid, dark},
                                                       {r1, mid, clear},
                                                       {c1, mid, dark}});
        }
        ++stats_.blobShadows;
    }
}

void SceneRenderer::DrawEffects(const glm::mat4& viewProjection) {
    if (particleVertices_.empty() && glowVertices_.empty() && puffVertices_.empty() &&
        lineVertices_.empty() && blobVertices_.empty())
        return;
    ShaderProgram& effectProgram = effectPrograms_.Use(fogMode_);
    effectProgram.Set("uViewProjection", viewProjection);
    effectProgram.Set("uCameraPosition", view_.position);
    effectProgram.Set("uTexture", 0);
    effectProgram.Set("uSunColor", LinearLight(sunColor_));
    effectProgram.Set("uAmbient", LinearLight(ambient_));
    SetFog(effectProgram);
    glBindVertexArray(effectVao_);
    glBindBuffer(GL_ARRAY_BUFFER, effectVbo_);
    auto draw = [&](const std::vector<EffectVertex>& vertices, unsigned texture, bool lit) {
        if (vertices.empty()) return;
        effectProgram.Set("uLit", lit ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(vertices.size() * sizeof(EffectVertex)),
                     vertices.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    };
    // The effects' colours come out premultiplied (see kEffectFragment).
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (!blobVertices_.empty()) {
        // Pulled towards the eye so the ground under it never shows through.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -4.0f);
        draw(blobVertices_, textures_.white(), false);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    draw(lineVertices_, textures_.white(), false);
    draw(puffVertices_, textures_.Picture("Particle_Puff"), true);
    draw(particleVertices_, textures_.Picture("Particle_Circle"), true);
    if (!glowVertices_.empty()) {
        glBlendFunc(GL_ONE, GL_ONE);
        draw(glowVertices_, textures_.Picture("Particle_Glow"), false);
    }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void SceneRenderer::DrawLakes(const glm::mat4& viewProjection) {
    if (!lakeMesh_) return;
    // Over the ground the lake beds lie on and under the hills in front, by the depths
    // laid down first; nothing behind water needs its depth.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    lakes_.Draw(*lakeMesh_, lakeLook_,
                {.viewProjection = viewProjection,
                 .model = lakeModel_,
                 .eye = view_.position,
                 .sunDirection = sunDirection_,
                 .sunColor = sunColor_,
                 .seconds = static_cast<float>(std::fmod(engine_.clock().time(), 3600.0)),
                 .fogMode = fogMode_,
                 .fogColor = fogColor_,
                 .fogParams = fogParams_});
    glEnable(GL_BLEND);
}

void SceneRenderer::BeginOpaque() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Meshes are wound counter-clockwise about their outward normals in the game's
    // left-handed space, which the projection shows mirrored from GL's convention.
    glFrontFace(GL_CW);
    // No pass of depths first: on a software GL the vertex work, set-up and binning of
    // every mesh run on the one thread that feeds the rasterisers, and a second pass over
    // them cost more than the few pixels it spared from shading, at every quality. Near
    // to far and the hills last leave little to shade twice.
}

void SceneRenderer::WarmUp(glm::ivec2 viewport, const QualityLevel& quality) {
    // llvmpipe turns a program into machine code for the state it is drawn in at its
    // first draw call: 40-60 ms on the first frame of a level otherwise. The frame's
    // passes run here on one box into one pixel, which the frame's clear then covers.
    // Every program variant the level can pick at this quality: with and without the
    // sun's shadows, highlight and edge texture.
    warmedUpLevel_ = quality.level;
    drawBatches_ = false;
    static const auto kWarmUpMaterials = [] {
        std::vector<Material> out(4, Material("WarmUp"));
        // A painted surface, not the plain white: the rasteriser compiles a program apart
        // for a one-texel texture and for one with mip levels.
        for (Material& m : out) m.mainTexture = "Fascia_01";
        out[1].gloss = out[3].gloss = 0.5f;
        out[2].sideTexture = out[3].sideTexture = "Fascia_01";
        return out;
    }();
    opaque_.clear();
    // Each on a mesh of its own and on a merged one: their vertex layouts differ.
    for (const GpuMesh* box : {&meshes_.Primitive(PrimitiveMesh::Box), &batches_.Sample()}) {
        for (const Material& material : kWarmUpMaterials) {
            opaque_.push_back(Item{.mesh = box,
                                   .material = &material,
                                   .model = glm::mat4(1.0f),
                                   .scale = glm::vec3(1.0f),
                                   .radius = 1.0f,
                                   .distance = 0.0f,
                                   .castShadows = true,
                                   .receiveShadows = true,
                                   .onBody = false,
                                   .inView = true,
                                   .ground = false});
        }
    }
    // See-through items are never merged.
    transparent_.assign(opaque_.begin(), opaque_.begin() + kWarmUpMaterials.size());
    const glm::mat4 viewProjection(1.0f);
    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    if (quality.shadowMapSize > 0) {
        shadowMap_.Resize(quality.shadowMapSize);
        DrawShadows(viewProjection);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    }
    glViewport(0, 0, viewport.x, viewport.y);
    BeginOpaque();
    viewProjection_ = viewProjection;
    lightViewProjection_ = viewProjection;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_.size() > 0 ? shadowMap_.texture() : 0);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, shadowMap_.size() > 0 ? shadowMap_.texture() : 0);
    glBindSampler(2, shadowMap_.size() > 0 ? shadowMap_.rawSampler() : 0);
    glActiveTexture(GL_TEXTURE0);
    // A level's sun may cast no shadows, hard ones or (where the quality allows) soft.
    const int mostShadow = quality.shadowMapSize > 0 ? (quality.softShadows ? 2 : 1) : 0;
    for (shadowMode_ = 0; shadowMode_ <= mostShadow; ++shadowMode_) {
        meshPrograms_.NewFrame();
        DrawOpaqueSkyAndTransparent(viewProjection);
    }
    shadowMode_ = 0;
    lakeMesh_ = &meshes_.Primitive(PrimitiveMesh::Box);
    lakeModel_ = glm::mat4(1.0f);
    DrawLakes(viewProjection);
    lakeMesh_ = nullptr;
    const EffectVertex corner{glm::vec3(0.0f), glm::vec2(0.0f), glm::vec4(1.0f)};
    particleVertices_.assign(3, corner);
    lineVertices_.assign(3, corner);
    blobVertices_.assign(3, corner);
    DrawEffects(viewProjection);
    particleVertices_.clear();
    lineVertices_.clear();
    blobVertices_.clear();
    opaque_.clear();
    transparent_.clear();
    drawBatches_ = true;
    stats_ = {};  // the boxes drawn here are no part of the frame
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

void SceneRenderer::SetFog(ShaderProgram& program) const {
    program.Set("uFogColor", fogColor_);
    program.Set("uFogParams", fogParams_);
}

}  // namespace sw
