#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "game/boot/loading_manager.hpp"
#include "game/play/coins_manger.hpp"
#include "game/play/game_manager.hpp"
#include "game/play/in_game_ui_handler.hpp"
#include "game/scenes/gameplay_hud.hpp"
#include "game/services/btn_act_ads_related.hpp"
#include "game/services/play_services_handler.hpp"
#include "game/state/static_variables.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/services/fake_game_services.hpp"
#include "platform/ui/text.hpp"
#include "tests/support/expect_errors.hpp"

namespace sw::game::test {

/// A gameplay scene "World01" made of the level manager, a stand-in vehicle and the HUD,
/// stepped at 60 frames per second. Seed the store, then Start().
struct PlayWorld : ::testing::Test {
    static constexpr double kFrame = 1.0 / 60.0;

    Engine engine;
    std::shared_ptr<FakeGameServices> services =
        std::make_shared<FakeGameServices>(engine.mainThread());
    bool withServices = false;  ///< give the scene a game-services handler, signed in

    GameplayHud hud;
    GameManager* manager = nullptr;
    GameObject* vehicle = nullptr;
    int loadingBuilds = 0;
    // The HUD is tested on a scene without level data; the level manager says so once.
    std::optional<sw::test::ExpectErrors> noLevel;

    void SetUp() override {
        Log::SetStderrEnabled(false);
        StaticVariables::ResetRunState();
        LoadingManager::SceneName.clear();
        engine.SetService<GameServicesClient>(services);
        engine.scenes().Register("Scn_Menu_Updated", 1, [](Engine&) {});
        engine.scenes().Register("LoadingScene", 2, [this](Engine&) { ++loadingBuilds; });
        engine.scenes().Register("World01", 3, [this](Engine& e) { Build(e); });
    }
    void TearDown() override {
        engine.DestroyAll();
        StaticVariables::ResetRunState();
        Log::SetStderrEnabled(true);
        noLevel.reset();
    }

    void Build(Engine& e) {
        GameObject* root = e.CreateObject("GameManager");
        manager = root->AddComponent<GameManager>();
        vehicle = e.CreateObject("Vehicle", &root->transform());
        vehicle->tag("Player");
        manager->CurrentVehile = Ref<GameObject>(vehicle);
        hud = BuildGameplayHud(e, *root);
        if (withServices) {
            services->SetAuthenticated(true);
            e.CreateObject("PlayServices")->AddComponent<PlayServicesHandler>();
        }
    }

    /// Loads the world and runs its first frame.
    void Start() {
        if (!noLevel) noLevel.emplace("GameManager.ListOfLevels has no template");
        engine.scenes().LoadScene("World01");
        engine.Frame(kFrame);
    }
    /// Whole frames for `seconds` of frame time.
    void Advance(double seconds) {
        const long frames = std::lround(seconds / kFrame);
        for (long i = 0; i < frames; ++i) engine.Frame(kFrame);
    }

    PrefStore& prefs() { return engine.prefs(); }
    InGameUIHandler& ui() { return *hud.handler; }
    GameManager::GameState state() const { return manager->CurrentGameState; }
    bool Active(const std::string& name) const {
        GameObject* o = engine.FindIncludingInactive(name);
        EXPECT_NE(o, nullptr) << name;
        return o && o->activeInHierarchy();
    }
    std::string TextOf(const std::string& name) const {
        GameObject* o = engine.FindIncludingInactive(name);
        EXPECT_NE(o, nullptr) << name;
        const Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text : "<no text>";
    }
};

}  // namespace sw::game::test
