#include "game/scenes/world_scene.hpp"

#include <glm/glm.hpp>

#include <memory>

#include "game/audio/audio_manager.hpp"
#include "game/audio/game_audio_assets.hpp"
#include "game/audio/in_game_audio_manager.hpp"
#include "game/camera/cinematic_camera_movement.hpp"
#include "game/camera/farclip_culling.hpp"
#include "game/camera/skybox_change.hpp"
#include "game/play/coins_manger.hpp"
#include "game/play/collision_handler.hpp"
#include "game/play/game_manager.hpp"
#include "game/scenes/catch_ground.hpp"
#include "game/scenes/coin_effects.hpp"
#include "game/scenes/game_scenes.hpp"
#include "game/scenes/gameplay_hud.hpp"
#include "game/scenes/level_loader.hpp"
#include "game/scenes/menu_builder.hpp"
#include "game/scenes/world_look.hpp"
#include "game/state/static_variables.hpp"
#include "game/track/depth.hpp"
#include "game/track/rampsrestart.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/blueprint.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/material.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/vehicle/chase_framing.hpp"
#include "platform/vehicle/follow_camera.hpp"
#include "platform/vehicle/wall_clip_protector.hpp"

namespace sw::game {
namespace {

struct MaterialLook {
    const char* name;
    glm::vec4 color;
    glm::vec2 tiling;
};

// The track's shared materials; the level manager sets their textures for the world.
const MaterialLook kMaterials[] = {
    {"Road_01Mat", {1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 4.0f}},
    {"Base", {0.55f, 0.55f, 0.58f, 1.0f}, {2.0f, 2.0f}},
    {"Entrance_Container_Material", {1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f}},
    {"checkPoint", {1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f}},
    {"Obstacles_Material", {1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f}},
};

// Paint and rubber of the vehicles; their blueprints name these.
const MaterialLook kVehicleMaterials[] = {
    {"Vehicle_Red", {0.82f, 0.12f, 0.10f, 1.0f}, {1.0f, 1.0f}},
    {"Vehicle_Green", {0.10f, 0.62f, 0.25f, 1.0f}, {1.0f, 1.0f}},
    {"Vehicle_Yellow", {0.95f, 0.75f, 0.10f, 1.0f}, {1.0f, 1.0f}},
    {"Vehicle_Glass", {0.15f, 0.22f, 0.30f, 1.0f}, {1.0f, 1.0f}},
    {"Tyre", {0.08f, 0.08f, 0.09f, 1.0f}, {1.0f, 1.0f}},
};

// Levels put their decorations on this layer; the camera stops drawing it this far away.
constexpr int kPropsLayer = 8;
constexpr int kPropsDistance = 260;
// Where the play camera looks (metres above the car's origin) and how far the lens stands
// behind and above the camera rig.
constexpr float kLookHeight = 1.35f;
constexpr glm::vec3 kLensOffset{0.0f, 0.45f, -2.4f};
// The sky of levels past the fifty of the worlds.
constexpr const char* kBonusSky = "Sky_Bonus";

// The track's moving pieces, traffic and spectators.
const MaterialLook kPropMaterials[] = {
    {"Bridge", {0.78f, 0.62f, 0.38f, 1.0f}, {1.0f, 1.0f}},
    {"Piston", {0.85f, 0.30f, 0.12f, 1.0f}, {1.0f, 1.0f}},
    {"Roller", {0.25f, 0.27f, 0.30f, 1.0f}, {1.0f, 1.0f}},
    {"Drum", {0.10f, 0.35f, 0.75f, 1.0f}, {1.0f, 1.0f}},
    {"Concrete", {0.62f, 0.62f, 0.60f, 1.0f}, {1.0f, 1.0f}},
    {"Turbine", {0.92f, 0.93f, 0.95f, 1.0f}, {1.0f, 1.0f}},
    {"Helicopter", {0.85f, 0.18f, 0.15f, 1.0f}, {1.0f, 1.0f}},
    {"Traffic_Blue", {0.15f, 0.35f, 0.85f, 1.0f}, {1.0f, 1.0f}},
    {"Traffic_Orange", {0.95f, 0.50f, 0.10f, 1.0f}, {1.0f, 1.0f}},
    {"Fan_Red", {0.90f, 0.15f, 0.20f, 1.0f}, {1.0f, 1.0f}},
    {"Fan_Blue", {0.20f, 0.40f, 0.95f, 1.0f}, {1.0f, 1.0f}},
    {"Fan_Yellow", {0.98f, 0.85f, 0.15f, 1.0f}, {1.0f, 1.0f}},
    {"Fan_Green", {0.20f, 0.80f, 0.35f, 1.0f}, {1.0f, 1.0f}},
    {"Fan_Skin", {0.93f, 0.75f, 0.60f, 1.0f}, {1.0f, 1.0f}},
    {"Pier", {1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f}},
};

void MakeMaterials(Engine& engine, int world) {
    MakeVehicleMaterials(engine);
    for (const MaterialLook& look : kPropMaterials) {
        auto material = Material::Shared(engine, look.name);
        material->color = look.color;
        material->emission = 0.0f;
    }
    // The world's own colours for its decorations, and for the moving pieces it restyles.
    for (const WorldLook::Paint& paint : WorldLook::Of(world).paints) {
        auto material = Material::Shared(engine, paint.material);
        material->color = paint.color;
        material->emission = paint.emission;
    }
    for (const MaterialLook& look : kMaterials) {
        auto material = Material::Shared(engine, look.name);
        material->color = look.color;
        material->mainTextureScale = look.tiling;
    }
    // A retry during the 5 s glow must not start the run with red glass: the restore was
    // scheduled on the vehicle of the run that went away.
    Material::Shared(engine, GameManager::kGlassMaterial)->color = CollisionHandler::kGlassColor;
    auto ground = Material::Shared(engine, "Ground_World0" + std::to_string(world));
    ground->mainTexture = "Ground_World0" + std::to_string(world);
    ground->mainTextureScale = {40.0f, 40.0f};
    // The road's edges are kerbs over concrete, not the lanes of its top.
    Material::Shared(engine, "Road_01Mat")->sideTexture = "Fascia_0" + std::to_string(world);
    Material::Shared(engine, "Pier")->mainTexture = "Pier_Concrete";
    // Decks, drawbridges and lifts are steel plate with hazard edges; the world tints them.
    Material::Shared(engine, "Bridge")->mainTexture = "Bridge_Deck";
    auto coin = Material::Shared(engine, "Coin");
    coin->mainTexture = "Coin";
    coin->emission = 0.3f;
    // Polished gold: the sun glints on the coins as they turn.
    coin->gloss = 0.9f;
    Material::Shared(engine, "Vehicle_Glass")->gloss = 1.0f;
    auto sky = Material::Shared(engine, "Sky_World0" + std::to_string(world));
    sky->mainTexture = "Sky_0" + std::to_string(world);
    sky->emission = 1.0f;
    Material::Shared(engine, kBonusSky)->emission = 1.0f;
}

void MakeEnvironment(Engine& engine, int world) {
    // The sky controller switches the sun on for the selected level when the scene starts.
    const WorldLook& look = WorldLook::Of(world);
    GameObject* sun = engine.CreateObject("Sun");
    sun->transform().eulerAngles(look.sunAngles);
    auto* light = sun->AddComponent<Light>();
    light->color = look.sunColor;
    light->intensity = look.sunIntensity;
    sun->SetActive(false);
    GameObject* environment = engine.CreateObject("Environment");
    auto* settings = environment->AddComponent<RenderSettings>();
    settings->skybox = Material::Shared(engine, "Sky_World0" + std::to_string(world));
    settings->fogColor = look.fogColor;
    settings->fogStartDistance = look.fogStart;
    settings->fogEndDistance = look.fogEnd;
    settings->ambientLight = look.ambient;
    auto* skies = environment->AddComponent<SkyboxChange>();
    skies->_sb1 = settings->skybox;
    skies->_sb2 = Material::Shared(engine, kBonusSky);
    skies->_directionLight = Ref<GameObject>(sun);
}

void MakeCameraRig(Engine& engine) {
    // The rig is what the fly-by camera moves (tag "Camera"); the lens rides on it.
    GameObject* rig = engine.CreateObject("CameraRig");
    rig->tag("Camera");
    auto* follow = rig->AddComponent<FollowCamera>();
    // Aim above the roof so the car sits low in the frame and the road ahead shows.
    follow->lookHeight = kLookHeight;
    rig->AddComponent<WallClipProtector>();
    GameObject* lens = engine.CreateObject("MainCamera", &rig->transform());
    lens->tag("MainCamera");
    // The lens stands back from the rig along its line of sight: every camera move that
    // places the rig (follow, jump, fly-by, finish) keeps its framing, only wider, and it
    // backs off further as the car speeds up.
    lens->transform().localPosition(kLensOffset);
    lens->AddComponent<ChaseFraming>()->offset = kLensOffset;
    auto* camera = lens->AddComponent<Camera>();
    camera->farClipPlane = 600.0f;
    // Spectators, traffic and other props are not worth drawing from across the map.
    auto* culling = lens->AddComponent<FarclipCulling>();
    culling->layers = {kPropsLayer};
    culling->layerDistance = {kPropsDistance};
    // The lens renders a depth image as well, for effects that read the scene depth.
    auto* depthMode = lens->AddComponent<depth>();
    depthMode->cam = Ref<Camera>(camera);
    depthMode->mode = DepthTextureMode::Depth;
}

// The audio manager plays "In Game BG" in World01 and "In Game BG 02" everywhere else;
// the scene supplies the clip under that name, so the third to fifth worlds put their own
// songs there and World02 gets the original back.
void SupplyWorldSong(Engine& engine, int world) {
    constexpr const char* kDesertSong = "In Game BG 02 (Desert)";
    const char* const kOwnSongs[] = {GameAudioAssets::kInGameBGSnow,
                                     GameAudioAssets::kInGameBGSciFi,
                                     GameAudioAssets::kInGameBGVolcano};
    if (world < 2 || world > 5) return;
    GameAudioAssets::Register(engine);
    Resources& resources = engine.resources();
    if (!resources.Has<AudioClip>(kDesertSong))
        resources.Add<AudioClip>(kDesertSong,
                                 resources.Get<AudioClip>(GameAudioAssets::kInGameBG02));
    const char* song = world == 2 ? kDesertSong : kOwnSongs[world - 3];
    resources.Add<AudioClip>(GameAudioAssets::kInGameBG02, resources.Get<AudioClip>(song));
}

void MakeAudio(Engine& engine, int world) {
    SupplyWorldSong(engine, world);
    GameObject* audio = engine.CreateObject("AudioManager");
    auto* source = audio->AddComponent<AudioSource>();
    source->loop = true;
    // The level's music and its jingles: the settings page's music switch silences them.
    source->output = "Music";
    auto* manager = audio->AddComponent<AudioManager>();
    manager->WorldNumber = world;
    manager->GameSounds = Ref<AudioSource>(source);
    manager->LevelFailAudio = engine.resources().Get<AudioClip>("Level Failed");
    manager->LevelFinishedSucessAudio = engine.resources().Get<AudioClip>("Level Finished");
    engine.CreateObject("InGameAudioManager")->AddComponent<InGameAudioManager>();
}

}  // namespace

void MakeVehicleMaterials(Engine& engine) {
    for (const MaterialLook& look : kVehicleMaterials)
        Material::Shared(engine, look.name)->color = look.color;
}

void BuildWorldScene(Engine& engine, const WorldSceneDef& def) {
    Engine::Batch batch(engine);
    MakeMaterials(engine, def.world);
    MakeEnvironment(engine, def.world);
    MakeCameraRig(engine);
    MakeAudio(engine, def.world);

    GameObject* root = engine.CreateObject("GameManager");
    auto* manager = root->AddComponent<GameManager>();
    manager->firstLevelInCurrentWorld = def.firstLevel;
    // Outside the numbered worlds the testing scene always builds its first template.
    if (def.folder == "testing") {
        manager->TestMode = true;
        manager->TestLevel = 1;
        manager->firstLevelInCurrentWorld = 1;
    }
    // A scene is built for one level (the next one, or a retry, builds the scene again), so
    // only that level's file is read, and one of the world's other levels that does not fit
    // is refused when it is played, not before. The level is made from its data when the
    // manager starts, where a copy of a switched-off template used to be made: the objects
    // come into being at the same point of the scene, in the same order.
    const int played = manager->TestMode ? manager->TestLevel : StaticVariables::_iSelectedLevel();
    const int index = GameManager::TemplateIndex(played, manager->firstLevelInCurrentWorld);
    if (index >= 0 && index < LevelLoader::kLevelsPerWorld) {
        if (std::shared_ptr<Blueprint> level =
                LevelLoader::LoadLevel(engine, def.folder, index + 1)) {
            manager->BuildPlayedLevel = [level](Transform& parent) {
                Engine& owner = parent.gameObject().engine();
                // The floor and the sparkles join the level before any of it wakes.
                Engine::Batch batch(owner);
                GameObject* made = owner.Instantiate(*level, &parent);
                AddCatchGround(*made);
                AddCoinSparkles(*made);
                return made;
            };
        }
    }

    const GameplayHud hud = BuildGameplayHud(engine, *root);
    hud.coins->coinsPartcle = Ref<GameObject>(MakeCoinBurst(engine));
    // After a listed level's level-complete page the ad scheduler asks for a rating.
    MenuBuilder rating{engine, root};
    BuildRatePages(rating);
    engine.CreateObject("CinematicCameraMovement")->AddComponent<CinematicCameraMovement>();
    engine.CreateObject("Rampsrestart")->AddComponent<Rampsrestart>();
}

namespace {

[[maybe_unused]] const bool kWorlds = [] {
    const WorldSceneDef worlds[] = {
        {"World01", "world01", 1, 1},  {"World02", "world02", 11, 2},
        {"World03", "world03", 21, 3}, {"World04", "world04", 31, 4},
        {"World05", "world05", 41, 5}, {"TestingEnvi_02", "testing", 1, 1},
    };
    for (const WorldSceneDef& def : worlds)
        SetSceneBuilder(def.scene, [def](Engine& engine) { BuildWorldScene(engine, def); });
    return true;
}();

}  // namespace
}  // namespace sw::game
