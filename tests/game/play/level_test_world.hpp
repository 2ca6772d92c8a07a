/*
 * Provides a fixture that runs a real level, with physics, a camera rig and a drivable car, from
 * blueprints written in code. SetUp() registers the vehicle templates and scenes, and Start()
 * loads World01, which calls Build() and then runs the first frame. Tests change the level, the
 * template count or the test-mode fields before Start(), since Build() reads them during the load.
 * The accessors work only after Start(), because they go through the manager that Build() stores.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "game/boot/loading_manager.hpp"
#include "game/camera/cinematic_camera_movement.hpp"
#include "game/play/collision_handler.hpp"
#include "game/play/game_manager.hpp"
#include "game/play/in_game_ui_handler.hpp"
#include "game/play/save_point_manager.hpp"
#include "game/scenes/gameplay_hud.hpp"
#include "game/state/static_variables.hpp"
#include "game/track/rampsrestart.hpp"
#include "platform/core/blueprint.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/render/material.hpp"
#include "platform/vehicle/follow_camera.hpp"
#include "platform/vehicle/wall_clip_protector.hpp"

namespace sw::game::test {

/// A gameplay scene "World01" built the way the world scene builds one, from a small
/// level made in code: a flat ground, the start point at the origin facing +z, and the
/// vehicle template "vehicles/1" (a plain car with the game's vehicle components).
struct LevelWorld : ::testing::Test {
    static constexpr double kFrame = 1.0 / 60.0;

    Engine engine;
    // Bound to the engine above, so it has to stay declared after it: members are initialised in
    // declaration order.
    PhysicsWorld& physics = PhysicsWorld::For(engine);
    GameManager* manager = nullptr;
    GameplayHud hud;
    Json level = DefaultLevel();
    int firstLevel = 1;
    int templates = 1;
    bool testMode = false;
    int testLevel = 1;

    // The ground box is 1 high and centred at -0.5, so its top lies at y = 0. It runs from z =
    // -100 to 300, leaving road behind the start as well as ahead.
    static Json DefaultLevel() {
        return Json::parse(R"({
          "name": "TestLevel",
          "components": [{"type": "SavePointManager"}],
          "children": [
            {"name": "Ground", "position": [0, -0.5, 100],
             "components": [{"type": "BoxCollider", "size": [40, 1, 400]}]},
            {"name": "PlayerPosition", "position": [0, 0.7, 0]}
          ]})");
    }

    // Each ref names a child below, so renaming one means changing both places. The ray points sit
    // at y = -0.25, just under the bottom of the body box at 0.1 - 0.3 = -0.2.
    static Json Vehicle() {
        return Json::parse(R"({
          "name": "Car", "tag": "Player",
          "components": [
            {"type": "Rigidbody", "mass": 1200},
            {"type": "BoxCollider", "size": [1.7, 0.6, 4.0], "center": [0, 0.1, 0]},
            {"type": "VehicleController"},
            {"type": "CollisionHandler", "raycastPosition": [
              {"ref": "R0"}, {"ref": "R1"}, {"ref": "R2"}, {"ref": "R3"}]},
            {"type": "AntiRolling"}
          ],
          "children": [
            {"name": "R0", "position": [-0.6, -0.25, -1.4]},
            {"name": "R1", "position": [0.6, -0.25, -1.4]},
            {"name": "R2", "position": [-0.6, -0.25, 1.4]},
            {"name": "R3", "position": [0.6, -0.25, 1.4]}
          ]})");
    }

    void SetUp() override {
        Log::SetStderrEnabled(false);
        StaticVariables::ResetRunState();
        LoadingManager::SceneName.clear();
        // A fresh store selects vehicle 1, whose template is "2".
        auto car = Blueprint::FromJson(Vehicle(), "car.json");
        engine.resources().Add<Blueprint>("vehicles/1", car);
        engine.resources().Add<Blueprint>("vehicles/2", car);
        engine.scenes().Register("LoadingScene", 2, [](Engine&) {});
        engine.scenes().Register("World01", 3, [this](Engine& e) { Build(e); });
    }
    void TearDown() override {
        engine.DestroyAll();
        StaticVariables::ResetRunState();
        // The log switch is shared by the whole process, so it is turned back on for the tests
        // that follow.
        Log::SetStderrEnabled(true);
    }

    void Build(Engine& e) {
        Material::Shared(e, GameManager::kGlassMaterial)->color = CollisionHandler::kGlassColor;
        GameObject* rig = e.CreateObject("CameraRig");
        rig->tag("Camera");
        rig->AddComponent<FollowCamera>();
        rig->AddComponent<WallClipProtector>();
        GameObject* root = e.CreateObject("GameManager");
        manager = root->AddComponent<GameManager>();
        manager->firstLevelInCurrentWorld = firstLevel;
        manager->TestMode = testMode;
        manager->TestLevel = testLevel;
        GameObject* holder = e.CreateObject("Templates", &root->transform());
        // The holder is switched off before anything is created under it, so the templates are
        // never active in the scene themselves.
        holder->SetActive(false);
        auto blueprint = Blueprint::FromJson(level, "level.json");
        for (int i = 0; i < templates; ++i) {
            GameObject* made = e.Instantiate(*blueprint, &holder->transform());
            made->name("Template" + std::to_string(i));
            manager->ListOfLevels.emplace_back(made);
        }
        hud = BuildGameplayHud(e, *root);
        e.CreateObject("Finish")->AddComponent<CinematicCameraMovement>();
        e.CreateObject("Rampsrestart")->AddComponent<Rampsrestart>();
    }

    void Start() {
        engine.scenes().LoadScene("World01");
        engine.Frame(kFrame);
        // The manager is checked first because car() reads through it. A failed ASSERT leaves only
        // this function, so the calling test still carries on.
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(car(), nullptr) << "the level did not build";
    }
    void Advance(double seconds) {
        // Rounding matters because a quotient such as 1.9 / (1 / 60) can land just below the whole
        // number, and cutting it off would lose a frame.
        const long frames = std::lround(seconds / kFrame);
        for (long i = 0; i < frames; ++i) engine.Frame(kFrame);
    }

    GameObject* car() const { return manager->CurrentVehile.Get(); }
    Rigidbody& body() const { return *car()->GetComponent<Rigidbody>(); }
    CollisionHandler& handler() const { return *car()->GetComponent<CollisionHandler>(); }
    // The current level is held as its SavePointManager, so a replacement level needs that
    // component just as the default one has it.
    SavePointManager& savePoints() const { return *manager->CurrentLevel.Get(); }

    /// A trigger volume named `name` with tag `tag` at `at`, facing +z.
    Collider& Volume(const std::string& name, const std::string& tag, glm::vec3 at) {
        GameObject* o = engine.CreateObject(name);
        o->tag(tag);
        o->transform().position(at);
        auto* box = o->AddComponent<BoxCollider>();
        // A trigger reports the car without stopping it. The box is 12 wide and 4 deep, so a car
        // going along +z can be well off centre and still pass through.
        box->isTrigger = true;
        box->size = {12, 5, 4};
        return *box;
    }
    bool Active(const std::string& name) const {
        GameObject* o = engine.FindIncludingInactive(name);
        // A misspelt name fails the test here, even inside EXPECT_FALSE, where the returned false
        // alone would pass.
        EXPECT_NE(o, nullptr) << name;
        return o && o->activeInHierarchy();
    }
};

}  // namespace sw::game::test
