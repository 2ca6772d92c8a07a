// The menu's 3D world: a rig drives forward along an endless road of pooled tiles; on it
// the display stand turns the selected vehicle under fingers, and the garage camera orbits
// the stand. The sky follows the selected level; the first world's ground and hills ride
// along with the rig under it, so wherever the garage camera turns there is land to the
// horizon.
#include <cmath>
#include <vector>

#include "game/camera/camera_touch_movement_control.hpp"
#include "game/camera/car_rotation.hpp"
#include "game/camera/sky_box_dynamic.hpp"
#include "game/menus/bezier_curve_script.hpp"
#include "game/play/game_manager.hpp"
#include "game/scenes/menu_builder.hpp"
#include "game/scenes/menu_garage_stand.hpp"
#include "game/scenes/world_look.hpp"
#include "game/scenes/world_scene.hpp"
#include "game/state/static_variables.hpp"
#include "game/track/move.hpp"
#include "platform/core/blueprint.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/resources.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/terrain.hpp"

namespace sw::game {
namespace {

constexpr float kRoadSpeed = 8.0f;  // units per second
// Side of the square of land under the rig, metres: past the garage camera's far clip.
constexpr float kLandSize = 900.0f;

GameObject* Mesh(Engine& engine, const std::string& name, Transform* parent, PrimitiveMesh mesh,
                 glm::vec3 at, glm::vec3 scale, const std::string& material) {
    GameObject* object = engine.CreateObject(name, parent);
    object->transform().localPosition(at);
    object->transform().localScale(scale);
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->mesh = mesh;
    renderer->sharedMaterial = Material::Shared(engine, material);
    return object;
}

// A road tile: asphalt, two verges and a centre stripe, Move::kTileLength long. It lies
// behind its origin: the pool switches a tile off once its origin is some way behind the
// camera, which must not happen while the stand still rides on it.
GameObject* RoadTile(Engine& engine, const std::string& name, const std::string& verge) {
    GameObject* tile = engine.CreateObject(name);
    const float l = Move::kTileLength;
    const float mid = -l / 2;
    Mesh(engine, name + "Road", &tile->transform(), PrimitiveMesh::Box, {0, -0.25f, mid},
         {10, 0.5f, l}, "Menu_Road");
    Mesh(engine, name + "VergeL", &tile->transform(), PrimitiveMesh::Box, {-15, -0.3f, mid},
         {20, 0.4f, l}, verge);
    Mesh(engine, name + "VergeR", &tile->transform(), PrimitiveMesh::Box, {15, -0.3f, mid},
         {20, 0.4f, l}, verge);
    Mesh(engine, name + "Stripe", &tile->transform(), PrimitiveMesh::Box, {0, 0.01f, mid},
         {0.3f, 0.02f, l * 0.4f}, "Menu_Stripe");
    tile->SetActive(false);  // a template: the pool lays copies
    return tile;
}

}  // namespace

void BuildMenuBackdrop(Engine& engine) {
    MakeVehicleMaterials(engine);
    Material::Shared(engine, "Menu_Road")->color = {0.18f, 0.18f, 0.20f, 1};
    Material::Shared(engine, "Menu_Stripe")->color = {0.95f, 0.85f, 0.2f, 1};
    Material::Shared(engine, "Menu_Grass")->color = {0.22f, 0.48f, 0.20f, 1};
    Material::Shared(engine, "Menu_Sand")->color = {0.78f, 0.66f, 0.42f, 1};
    Material::Shared(engine, "Menu_Stand")->color = {0.85f, 0.30f, 0.10f, 1};
    auto sky = Material::Shared(engine, "Sky_World01");
    sky->mainTexture = "Sky_01";
    sky->emission = 1.0f;
    auto bonusSky = Material::Shared(engine, "Sky_Bonus");
    bonusSky->emission = 1.0f;

    auto ground = Material::Shared(engine, "Menu_Ground");
    ground->mainTexture = "Ground_World01";
    ground->mainTextureScale = {40.0f, 40.0f};

    // The first world's air, so the far ground and hills fade into its sky.
    const WorldLook& look = WorldLook::Of(1);
    GameObject* environment = engine.CreateObject("MenuEnvironment");
    auto* settings = environment->AddComponent<RenderSettings>();
    settings->skybox = sky;
    settings->fogColor = look.fogColor;
    settings->fogStartDistance = look.fogStart;
    settings->fogEndDistance = look.fogEnd;
    settings->ambientLight = look.ambient;
    auto* skies = environment->AddComponent<SkyBoxDynamic>();
    skies->sb1 = sky;
    skies->sb2 = bonusSky;
    GameObject* sun = engine.CreateObject("MenuSun");
    sun->transform().eulerAngles({50.0f, -30.0f, 0.0f});
    sun->AddComponent<Light>();

    GameObject* road = engine.CreateObject("MenuRoad");
    GameObject* grass = RoadTile(engine, "RoadTileGrass", "Menu_Grass");
    GameObject* sand = RoadTile(engine, "RoadTileSand", "Menu_Sand");
    grass->transform().SetParent(&road->transform(), false);
    sand->transform().SetParent(&road->transform(), false);

    GameObject* rig = engine.CreateObject("MenuRig");
    auto* move = rig->AddComponent<Move>();
    move->speed = kRoadSpeed;
    move->Tiles = {Ref<GameObject>(grass), Ref<GameObject>(sand)};

    // The land beyond the verges, just under them: flat beside the road, rising into hills
    // that close off the view up and down the road as well as to the sides.
    GameObject* land = Mesh(engine, "MenuGround", &rig->transform(), PrimitiveMesh::Plane,
                            {0, -0.45f, 0}, {kLandSize, 1, kLandSize}, "Menu_Ground");
    // The floor every shadow falls on: nothing lies under it to be shadowed.
    land->GetComponent<MeshRenderer>()->castShadows = false;
    auto* hills = land->AddComponent<Terrain>();
    hills->height = 38.0f;
    hills->clearance = 45.0f;
    hills->rise = 110.0f;
    hills->spacing = 130.0f;
    hills->seed = 11;
    hills->peakTint = {0.92f, 1.0f, 0.85f};

    Mesh(engine, "DisplayStand", &rig->transform(), PrimitiveMesh::Cylinder, {0, 0.25f, 0},
         {6, 0.5f, 6}, "Menu_Stand");
    GameObject* turntable = engine.CreateObject("DisplayTurntable", &rig->transform());
    turntable->transform().localPosition({0, 0.5f, 0});
    turntable->AddComponent<CarRotation>();
    GarageStand::Build(engine, *turntable);

    // The garage camera orbits the stand, which stands at the rig's origin (where the orbit
    // settles): the orbit turns about it, the lens sits back on it, looking up the road.
    GameObject* orbit = engine.CreateObject("GarageCameraRig", &rig->transform());
    orbit->transform().eulerAngles({15, 25, 0});
    GameObject* lens = engine.CreateObject("MenuCamera", &orbit->transform());
    lens->tag("MainCamera");
    lens->transform().localPosition({0, 0, -9});
    lens->AddComponent<Camera>()->farClipPlane = 400.0f;
    orbit->AddComponent<CameraTouchMovementControl>();

    // A neon trim round the stand's top edge: one closed ribbon, so no seam shows wherever
    // the garage camera is turned.
    GameObject* trim = engine.CreateObject("RaceLine", &rig->transform());
    auto* line = trim->AddComponent<LineRenderer>();
    constexpr float kRim = 3.05f, kTop = 0.55f;
    constexpr int kPoints = 96;
    std::vector<glm::vec3> points;
    for (int i = 0; i < kPoints; ++i) {
        const float a = 6.28318531f * static_cast<float>(i) / kPoints;
        points.emplace_back(kRim * std::cos(a), kTop, kRim * std::sin(a));
    }
    line->SetPositions(std::move(points));
    line->useWorldSpace = false;
    line->loop = true;
    line->startWidth = line->endWidth = BezierCurveScript::kLineWidth;
    line->startColor = line->endColor = BezierCurveScript::kLineColor;
}

}  // namespace sw::game
