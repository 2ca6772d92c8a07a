#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <vector>

#include "frontend/desktop/blob_shadows.hpp"
#include "frontend/desktop/camera_view.hpp"
#include "frontend/desktop/dance_offsets.hpp"
#include "frontend/desktop/drawn_poses.hpp"
#include "frontend/desktop/fogged_programs.hpp"
#include "frontend/desktop/gpu_meshes.hpp"
#include "frontend/desktop/lake_surface.hpp"
#include "frontend/desktop/mesh_programs.hpp"
#include "frontend/desktop/ribbon_strip.hpp"
#include "frontend/desktop/shader_program.hpp"
#include "frontend/desktop/shadow_map.hpp"
#include "frontend/desktop/sky_ridges.hpp"
#include "frontend/desktop/static_batches.hpp"
#include "frontend/desktop/terrain_view.hpp"
#include "frontend/desktop/vehicle_geometry.hpp"
#include "frontend/desktop/view_frustum.hpp"

namespace sw {

class Engine;
class Transform;
class GameObject;
class GlTextures;
class Material;
class MeshRenderer;
class ParticleSystem;
struct QualityLevel;

/// Counts of what the last frame drew, for the frame-time overlay and benchmarks.
struct SceneDrawStats {
    int meshes = 0;  ///< mesh renderers drawn
    int culled = 0;  ///< skipped by distance (far clip or layer cull distance) or out of view
    int merged = 0;  ///< of `meshes`, drawn as part of a batch of still pieces
    int draws = 0;   ///< draw calls of the lit pass
    int shadowCasters = 0;
    int particles = 0;
    int lineSegments = 0;
    int blobShadows = 0;  ///< drop shadows drawn where there are no shadow maps
};

/// Draws the active scene's 3D world: sky, every mesh renderer with its material, the
/// sun's shadows, distance fog, particle effects and line renderers. Reads state only.
class SceneRenderer {
  public:
    SceneRenderer(Engine& engine, GlTextures& textures);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Draws into the bound framebuffer of `viewport` pixels.
    void Draw(glm::ivec2 viewport, const QualityLevel& quality);
    const SceneDrawStats& stats() const { return stats_; }
    const CameraView& lastView() const { return view_; }

  private:
    struct Item {
        const GpuMesh* mesh;
        const Material* material;  ///< null: plain white (built meshes paint themselves)
        glm::mat4 model;
        glm::vec3 scale;
        float radius;    ///< of the bounding sphere, metres
        float distance;  ///< from the eye to that sphere
        bool castShadows;
        bool receiveShadows;
        bool onBody;  ///< part of a moving piece: wins depth ties with the static track
        bool inView;  ///< false: kept only for the shadow it casts into the view
        bool ground;  ///< the level's hills, under everything else
        /// The hills' runs square by square, drawn only where seen; null: drawn whole.
        const std::vector<TerrainTile>* tiles = nullptr;
        int layer = 0;
    };
    struct EffectVertex {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec4 color;
    };

    void Collect();
    /// The primitive a renderer names, or the mitred box of a curve's chord.
    const GpuMesh& MeshOf(const MeshRenderer& renderer, const glm::vec3& scale);
    /// The hills of the level's ground, when it has any.
    void AddTerrain();
    MeshDetail DetailAt(const Transform& t) const;
    void DrawElements(const Item& item);
    /// `renderer`: what draws the object, when it may be merged into a batch of still pieces.
    void Add(const GameObject& object, const GpuMesh& mesh, const Material* material, float radius,
             bool castShadows, bool receiveShadows, const MeshRenderer* renderer = nullptr);
    /// Whether the camera sees a merged piece this frame: the same test as single items.
    bool Shows(const StaticBatches::Range& piece) const;
    /// Sets what `m` paints an item with on the current program.
    void SetMaterial(ShaderProgram& p, const Material& m);
    void DrawBatches();
    void DrawShadows(const glm::mat4& lightViewProjection);
    void DrawOpaqueSkyAndTransparent(const glm::mat4& viewProjection);
    void DrawSky(const glm::mat4& viewProjection);
    /// The opaque passes' depth and face state.
    void BeginOpaque();
    enum class Pick { All, AboveGround, Ground };
    void DrawItems(const std::vector<Item>& items, bool transparent, Pick pick = Pick::All);
    /// The mesh program variant `item` needs: only the code it can use.
    MeshLook LookOf(const Material* material, bool receiveShadows, bool transparent) const;
    /// Makes `look`'s program current with this frame's lighting, fog and matrices.
    ShaderProgram& UseMesh(const MeshLook& look);
    void BuildEffects();
    // The batch a particle effect is drawn in: glowing, soft or crisp.
    std::vector<EffectVertex>& EffectVerticesFor(const ParticleSystem& fx);
    void BuildBlobs();
    void DrawEffects(const glm::mat4& viewProjection);
    void DrawLakes(const glm::mat4& viewProjection);
    void SetFog(ShaderProgram& program) const;
    void PullTowardsEye(bool pull);
    /// Draws one pixel with every program in every state a level frame uses, so that a
    /// software GL compiles their code on the first frame at a quality (the game's start,
    /// or the settings page) rather than on the level's first frames.
    void WarmUp(glm::ivec2 viewport, const QualityLevel& quality);

    Engine& engine_;
    GlTextures& textures_;
    GpuMeshes meshes_;
    StaticBatches batches_;
    TerrainView terrain_;
    std::vector<int> tileCounts_;
    std::vector<const void*> tileStarts_;
    ShadowMap shadowMap_;
    SkyRidges skyRidges_;
    MeshPrograms meshPrograms_;
    ShaderProgram depthProgram_;
    ShaderProgram skyProgram_;
    FoggedPrograms effectPrograms_;
    unsigned emptyVao_ = 0;
    unsigned effectVao_ = 0;
    unsigned effectVbo_ = 0;

    CameraView view_;
    ViewFrustum frustum_{glm::mat4(1.0f)};
    bool drawBatches_ = true;  ///< off while warming up: the batches belong to the last view
    unsigned boundTexture_ = ~0u;
    unsigned boundSide_ = ~0u;
    DrawnPoses drawnPoses_;
    BlobShadows blobShadows_;
    DanceOffsets dances_;
    std::vector<Item> opaque_;
    std::vector<Item> transparent_;
    std::vector<EffectVertex> particleVertices_;
    std::vector<EffectVertex> glowVertices_;
    std::vector<EffectVertex> puffVertices_;  // soft dust and smoke
    std::vector<EffectVertex> lineVertices_;
    RibbonStrip ribbons_;  // the lines, joined where they meet
    LakeSurface lakes_;
    // This frame's lakes: their mesh (null in a dry world), where they lie, their look.
    const GpuMesh* lakeMesh_ = nullptr;
    glm::mat4 lakeModel_{1.0f};
    LakeSurface::Look lakeLook_;
    std::vector<RibbonStrip::Vertex> ribbonVertices_;
    std::vector<EffectVertex> blobVertices_;
    SceneDrawStats stats_;
    bool pulled_ = false;
    int warmedUpLevel_ = 0;  ///< the quality level whose programs were last warmed up

    // Lighting of the frame, from the sun and the render settings.
    glm::vec3 sunDirection_{0.3f, -0.8f, 0.5f};
    glm::vec3 sunColor_{1.0f};
    glm::vec3 ambient_{0.45f};
    int shadowMode_ = 0;
    bool vertexLit_ = false;
    glm::mat4 viewProjection_{1.0f};
    glm::mat4 lightViewProjection_{1.0f};
    float shadowStrength_ = 0.8f;
    int fogMode_ = -1;
    glm::vec3 fogColor_{0.7f};
    glm::vec3 fogParams_{0.0f};
};

}  // namespace sw
