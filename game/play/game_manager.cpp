/*
 * Builds the played level and its vehicle, and holds the state that other scene scripts read and
 * write. Creation looks up the track materials; the start then builds the level, puts the vehicle
 * at the start point, aims the camera and applies the world's textures. During play the collision
 * handler sets the grounded flag and the game state and moves the last save point on. Revive and
 * reset both return the vehicle to that point, but only a revive changes the state and only a
 * reset restarts the ramps.
 */
#include "game/play/game_manager.hpp"

#include <array>
#include <cstdio>

#include "game/play/in_game_ui_handler.hpp"
#include "game/play/save_point_manager.hpp"
#include "game/scenes/vehicle_loader.hpp"
#include "game/services/ad_manager.hpp"
#include "game/services/firebase_controller.hpp"
#include "game/state/static_variables.hpp"
#include "game/track/rampsrestart.hpp"
#include "platform/core/blueprint.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/material.hpp"
#include "platform/render/texture.hpp"
#include "platform/tween/messages.hpp"
#include "platform/vehicle/follow_camera.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace sw::game {
namespace {

// The order has to match the values of GameState: one lookup below uses the value as an index, the
// other casts the index back to a state.
constexpr std::array<const char*, 5> kStateNames{"GamePlay", "LevelComplete", "LevelFaild", "Pause",
                                                 "Revive"};

// World textures by world (levels 1-10, 11-20, ...): road and base, entrance, checkpoint,
// obstacles. Worlds 4 and 5 share the obstacle texture.
constexpr std::array<std::array<const char*, 4>, 5> kWorldTextures{{
    {"Path_01", "Entrance_v01", "ChackPoint_v01", "Obstucles_v01"},
    {"Path_02", "Entrance_v02", "ChackPoint_v02", "Obstucles_v02"},
    {"Path_03", "Entrance_v03", "ChackPoint_v03", "Obstucles_v03"},
    {"Path_04", "Entrance_v04", "ChackPoint_v04", "Obstucles_v05"},
    {"Path_05", "Entrance_v05", "ChackPoint_v05", "Obstucles_v05"},
}};

// Texture slot of each material slot: road and base share slot 0.
constexpr std::array<std::size_t, 5> kTextureOfMaterial{0, 0, 1, 2, 3};

}  // namespace

// Position counts: kTextureOfMaterial assigns a texture slot to each entry by its index, so the
// two lists must keep the same length and order.
const std::vector<std::string> GameManager::kTrackMaterials{
    "Road_01Mat", "Base", "Entrance_Container_Material", "checkPoint", "Obstacles_Material"};

GameManager* GameManager::Instance = nullptr;

SW_REGISTER_COMPONENT(GameManager) {
    t.Field("CurrentGameState", &GameManager::CurrentGameState)
        .Field("CurrentVehile", &GameManager::CurrentVehile)
        .Field("TestMode", &GameManager::TestMode)
        .Field("TestLevel", &GameManager::TestLevel)
        .Field("firstLevelInCurrentWorld", &GameManager::firstLevelInCurrentWorld)
        .Field("ListOfLevels", &GameManager::ListOfLevels)
        .Field("_adLoading", &GameManager::_adLoading)
        .Field("CurrentLevelObj", &GameManager::CurrentLevelObj)
        .Field("CurrentLevel", &GameManager::CurrentLevel)
        .Field("obstaclesRestart", &GameManager::obstaclesRestart)
        .Field("_IsGrounded", &GameManager::_IsGrounded)
        .Field("underObstacle", &GameManager::underObstacle);
    // The strings are the names by which messages reach these methods, so they must stay when a
    // method is renamed.
    RegisterMessage("Call_ResumeGameplay", &GameManager::Call_ResumeGameplay);
    RegisterMessage("ResetCar", &GameManager::ResetCar);
    RegisterMessage("close", &GameManager::close);
}

void GameManager::OnCreate() {
    // A second manager removes its own component and returns before it touches the instance
    // pointer, so the first one stays in charge.
    if (Instance && Instance != this) {
        engine().Destroy(this);
        return;
    }
    Instance = this;
    materialsFinal.assign(kTrackMaterials.size(), nullptr);
    finaltextures.assign(kWorldTextures[0].size(), nullptr);
    for (std::size_t i = 0; i < kTrackMaterials.size(); ++i)
        materialsFinal[i] = Material::Find(engine(), kTrackMaterials[i]);
    levelValue_ = StaticVariables::_iSelectedLevel();
}

void GameManager::OnStart() {
    // Has to run first, because the search for ramps below begins in the level built here.
    SetIntialProperties();
    // The built level's own list of ramps wins; the scene's empty one keeps a level
    // without one working.
    Rampsrestart* restart = nullptr;
    if (GameObject* level = CurrentLevelObj.Get())
        restart = level->GetComponentInChildren<Rampsrestart>();
    if (!restart) restart = obstaclesRestart.Get();
    if (!restart) restart = engine().FindObjectOfType<Rampsrestart>();
    obstaclesRestart = Ref<Rampsrestart>(restart);
    svaepointglass = Material::Find(engine(), kGlassMaterial);
    SetWorldTextures(levelValue_);
    if (AdManager* ads = AdManager::Instance) ads->RunActions(PageType::InGame, 1, 0);
    // Comes after the level, the vehicle and the textures have been fetched, so what they hold is
    // already in use when the rest is released.
    engine().resources().ReleaseUnused();
}

void GameManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    ListOfLevels.clear();
    BuildPlayedLevel = nullptr;
    materialsFinal.clear();
    finaltextures.clear();
    svaepointglass.reset();
    _adLoading.Reset();
    CurrentLevelObj.Reset();
    CurrentLevel.Reset();
    CurrentVehile.Reset();
    obstaclesRestart.Reset();
}

int GameManager::TemplateIndex(int level, int firstLevel) {
    // With first level 11, level 13 gives 2; with 0 the list is taken to begin at level 1, so
    // level 13 gives 12. A level below the first gives a negative index, which the caller rejects.
    return firstLevel != 0 ? level - firstLevel : level - 1;
}

std::vector<std::string> GameManager::WorldTextures(int level) {
    // Level 10 falls in row 0, level 11 in row 1 and level 50 in row 4. For a level outside 1 to
    // 50 the empty result makes SetWorldTextures leave the materials as they are.
    if (level < 1 || level > 50) return {};
    const auto& row = kWorldTextures[static_cast<std::size_t>((level - 1) / 10)];
    return {row.begin(), row.end()};
}

std::string GameManager::VehicleTemplateName(int vehicle) {
    // Indexes count from 0 and template names from 1, so vehicle 0 is "1" and the special vehicle,
    // 10, is "11".
    return std::to_string(vehicle + 1);
}

std::string GameManager::RevivePositionText(int level, const glm::vec3& position) {
    char pos[96];
    // Yields, for example, "(1.0, 2.5, -4.0)"; extreme coordinates are cut off at the buffer's
    // size rather than written past it.
    std::snprintf(pos, sizeof pos, "(%.1f, %.1f, %.1f)", position.x, position.y, position.z);
    return "Level_" + std::to_string(level) + "_pos_" + pos;
}

// Each missing piece is logged and ends the set-up there, keeping what has been built. Without a
// vehicle the level still stands and CurrentVehile stays empty, which PlaceVehicle and IsGrounded
// both accept.
void GameManager::SetIntialProperties() {
    CurrentGameState = GameState::GamePlay;
    const int level = TestMode ? TestLevel : StaticVariables::_iSelectedLevel();
    const int index = TemplateIndex(level, firstLevelInCurrentWorld);
    const std::string scene = engine().scenes().activeSceneName();
    // The level data must supply the template, the vehicle and the start point; when it
    // does not, the scene stays up without a level and the log says which piece is missing.
    GameObject* built = BuildPlayedLevel ? BuildPlayedLevel(transform()) : nullptr;
    // The hook has the first say; the template list is needed only when the hook is unset or
    // returns nothing.
    if (!built) {
        if (index < 0 || static_cast<std::size_t>(index) >= ListOfLevels.size() ||
            !ListOfLevels[static_cast<std::size_t>(index)].Get()) {
            Log::Error("scene " + scene + ": GameManager.ListOfLevels has no template " +
                       std::to_string(index) + " for level " + std::to_string(level) + " (" +
                       std::to_string(ListOfLevels.size()) + " templates)");
            return;
        }
        GameObject* levelTemplate = ListOfLevels[static_cast<std::size_t>(index)].Get();
        built = engine().Clone(*levelTemplate, &transform());
    }
    // Cancels any offset that the level was stored with, whichever way it was built.
    built->transform().localPosition(glm::vec3(0.0f));
    built->transform().localRotation(glm::quat(1, 0, 0, 0));
    built->SetActive(true);
    CurrentLevelObj = Ref<GameObject>(built);
    SavePointManager* savePoints = built->GetComponent<SavePointManager>();
    if (!savePoints) savePoints = built->GetComponentInChildren<SavePointManager>();
    CurrentLevel = Ref<SavePointManager>(savePoints);

    const std::string vehicleName =
        "vehicles/" + VehicleTemplateName(StaticVariables::_iSelectedVechicle());
    auto blueprint = engine().resources().Get<Blueprint>(vehicleName);
    // Searched for after the level has been built, as the start point may be part of it.
    GameObject* start = engine().Find("PlayerPosition");
    if (!blueprint || !start) {
        // When both are missing, only the vehicle template is named.
        Log::Error("scene " + scene + ": level " + std::to_string(level) +
                   (blueprint ? " has no \"PlayerPosition\""
                              : " finds no vehicle template \"" + vehicleName + "\""));
        return;
    }
    // Checked before anything is instantiated, so a faulty blueprint leaves no half-built car in
    // the scene.
    try {
        VehicleLoader::CheckVehicle(*blueprint);
    } catch (const BlueprintError& e) {
        Log::Error("scene " + scene + ": level " + std::to_string(level) + ": " + e.what());
        return;
    }
    GameObject* car = nullptr;
    {
        // The pose is set before the body and the wheels first look at it.
        Engine::Batch batch(engine());
        car = engine().Instantiate(*blueprint, &transform());
        car->transform().position(start->transform().position());
        car->transform().rotation(start->transform().rotation());
        car->SetActive(true);
    }
    CurrentVehile = Ref<GameObject>(car);
    // The batch set only the transform; this writes the same pose to the rigid body too. It works
    // on CurrentVehile, so that must be assigned first.
    PlaceVehicle(start->transform());
    // The start point serves as the first save point, so a reset before any other is reached leads
    // back to the start.
    if (savePoints) savePoints->LastSavePointPos = Ref<Transform>(&start->transform());
    if (FollowCamera* camera = engine().FindObjectOfType<FollowCamera>()) {
        camera->SetTarget(&car->transform());
        // Follows SetTarget so that the jump goes to the new car.
        camera->Snap();
    }
}

void GameManager::PlaceVehicle(const Transform& pose) {
    GameObject* car = CurrentVehile.Get();
    if (!car) return;
    car->transform().position(pose.position());
    car->transform().rotation(pose.rotation());
    // The physics body has a pose of its own, so both are written to keep them in agreement.
    if (Rigidbody* body = car->GetComponent<Rigidbody>()) {
        body->position(pose.position());
        body->rotation(pose.rotation());
    }
}

void GameManager::SetWorldTextures(int level) {
    const std::vector<std::string> names = WorldTextures(level);
    if (names.empty()) return;
    // These handles hold the textures themselves, while the materials below are given only the
    // names.
    for (std::size_t slot = 0; slot < names.size(); ++slot)
        finaltextures[slot] = Texture::Named(engine(), names[slot]);
    // For level 25 the row is that of world 3; material 3, "checkPoint", uses slot 2 and so gets
    // "ChackPoint_v03". Materials without a handle are skipped.
    for (std::size_t i = 0; i < materialsFinal.size(); ++i) {
        if (Material* material = materialsFinal[i].get())
            material->mainTexture = names[kTextureOfMaterial[i]];
    }
}

void GameManager::Call_ResumeGameplay() {
    CurrentGameState = GameState::GamePlay;
    GameObject* car = CurrentVehile.Get();
    if (Rigidbody* body = car ? car->GetComponent<Rigidbody>() : nullptr) {
        // Lifts the freeze that the collision handler applied at the fail. Clearing both
        // velocities keeps the car from going on with the motion it had before.
        body->isKinematic = false;
        body->velocity(glm::vec3(0.0f));
        body->angularVelocity(glm::vec3(0.0f));
    }
    SavePointManager* savePoints = CurrentLevel.Get();
    Transform* pose = savePoints ? savePoints->LastSavePointPos.Get() : nullptr;
    if (pose) PlaceVehicle(*pose);
    // InGameEnable hides the revive page along with the other pages.
    if (InGameUIHandler* hud = InGameUIHandler::Instance) hud->InGameEnable();
    if (FirebaseController* analytics = FirebaseController::Instance) {
        const int n = StaticVariables::_iSelectedLevel();
        // Without a save point the car stays where it is and the event reports the origin.
        const glm::vec3 at = pose ? pose->position() : glm::vec3(0.0f);
        analytics->LogFirebaseEvent("lastfailedAt", "checpoint", RevivePositionText(n, at));
        analytics->LogFirebaseEvent("ReviveSuccess", "OnrewardSuccess",
                                    "Level_" + std::to_string(n));
    }
}

// Asks the wheels themselves, whereas the `_IsGrounded` field comes from the collision handler's
// rays. One touching wheel is enough; a missing vehicle or controller counts as not grounded.
bool GameManager::IsGrounded() const {
    const GameObject* car = CurrentVehile.Get();
    const auto* controller = car ? car->GetComponent<VehicleController>() : nullptr;
    if (!controller) return false;
    for (WheelPosition wheel : {WheelPosition::RearLeft, WheelPosition::RearRight,
                                WheelPosition::FrontLeft, WheelPosition::FrontRight}) {
        if (controller->WheelGrounded(wheel)) return true;
    }
    return false;
}

void GameManager::ResetCar() {
    // Does nothing in the air. Passing this test also proves that CurrentVehile is alive, which is
    // why the car is used below without another check.
    if (!IsGrounded()) return;
    SavePointManager* savePoints = CurrentLevel.Get();
    if (Transform* pose = savePoints ? savePoints->LastSavePointPos.Get() : nullptr)
        PlaceVehicle(*pose);
    GameObject* car = CurrentVehile.Get();
    // The car was created as a child of this manager; after a reset it has no parent.
    car->transform().SetParent(nullptr, true);
    if (Rigidbody* body = car->GetComponent<Rigidbody>()) {
        body->velocity(glm::vec3(0.0f));
        body->angularVelocity(glm::vec3(0.0f));
    }
    if (Rampsrestart* restart = obstaclesRestart.Get()) restart->Restart();
}

void GameManager::close() {
    if (GameObject* overlay = _adLoading.Get()) overlay->SetActive(false);
}

const char* GameStateName(GameManager::GameState state) {
    const auto index = static_cast<std::size_t>(state);
    // A negative value turns into a huge index in the cast, so it ends in "?" like a value past
    // the table.
    return index < kStateNames.size() ? kStateNames[index] : "?";
}

// The match is exact, including case. An unknown name, "?" among them, gives no state rather than
// a default one.
std::optional<GameManager::GameState> GameStateFromName(const std::string& name) {
    for (std::size_t i = 0; i < kStateNames.size(); ++i) {
        if (name == kStateNames[i]) return static_cast<GameManager::GameState>(i);
    }
    return std::nullopt;
}

}  // namespace sw::game
