/*
 * Shared fixture for the menu tests: it builds an engine with the game's scenes registered, loads
 * the menu on request and offers lookups by object name for the assertions. State flows from what
 * a test seeds in the store and static variables, through Open() and the frames run by Advance(),
 * to the scene objects read back. The static state outlives an engine, so it is reset both before
 * and after a test.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/boot/loading_manager.hpp"
#include "game/menus/level_selection_handler.hpp"
#include "game/menus/menu_ui_manager.hpp"
#include "game/scenes/game_scenes.hpp"
#include "game/services/firebase_controller.hpp"
#include "game/state/static_variables.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace sw::game::test {

/// The game's real menu scene on the in-memory store, stepped at 60 frames per second.
/// Seed the store, then Open(). Analytics events are collected as "NAME PARAM=VALUE".
struct MenuScene : ::testing::Test {
    static constexpr double kFrame = 1.0 / 60.0;

    Engine engine;
    std::vector<std::string> analytics;
    FirebaseController* firebase = nullptr;

    void SetUp() override {
        Log::SetStderrEnabled(false);
        StaticVariables::ResetRunState();
        LoadingManager::SceneName.clear();
        MenuUIManager::inGarage = false;
        MenuUIManager::graphicsStatus.clear();
        RegisterGameScenes(engine.scenes());
        // The analytics entry point, without the boot's remote-configuration race.
        GameObject* boot = engine.CreateObject("Analytics");
        // Made inactive before the component is added, so that its start-up does not run; the
        // instance pointer is therefore set by hand below.
        boot->SetActive(false);
        firebase = boot->AddComponent<FirebaseController>();
        engine.DontDestroyOnLoad(boot);
        FirebaseController::Instance = firebase;
        engine.trace().AddListener([this](const std::string& e) {
            // "analytics " is 10 characters long, so "analytics Funnel_Garage Scene1=Garage" is
            // kept as "Funnel_Garage Scene1=Garage".
            if (e.rfind("analytics ", 0) == 0) analytics.push_back(e.substr(10));
        });
    }
    void TearDown() override {
        // Cleared before the objects go, so that nothing reaches a destroyed controller through
        // it.
        FirebaseController::Instance = nullptr;
        engine.DestroyAll();
        StaticVariables::ResetRunState();
        MenuUIManager::inGarage = false;
        Log::SetStderrEnabled(true);
    }

    /// Loads the menu scene and runs its first frame.
    void Open() {
        engine.scenes().LoadScene("Scn_Menu_Updated");
        // A requested scene becomes the active one only when a frame runs.
        engine.Frame(kFrame);
    }
    void Advance(double seconds) {
        // Rounded, since a quotient just under a whole number would otherwise lose a frame; 0.1 s
        // gives 6 frames.
        const long frames = std::lround(seconds / kFrame);
        for (long i = 0; i < frames; ++i) engine.Frame(kFrame);
    }

    PrefStore& prefs() { return engine.prefs(); }
    // Needs a loaded menu scene, so call Open() first.
    MenuUIManager& menu() { return *MenuUIManager::Instance; }
    LevelSelectionHandler& levels() { return *LevelSelectionHandler::Instance; }
    GameObject* Find(const std::string& name) { return engine.FindIncludingInactive(name); }
    bool Active(const std::string& name) {
        GameObject* o = Find(name);
        return o && o->activeInHierarchy();
    }
    bool Pressable(const std::string& name) {
        GameObject* o = Find(name);
        Button* b = o ? o->GetComponent<Button>() : nullptr;
        return b && b->CanBePressed();
    }
    std::string TextOf(const std::string& name) {
        GameObject* o = Find(name);
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text : "<no text>";
    }
    // Unlike TextOf, this has no fallback: the object and its image must exist.
    Image& ImageOf(const std::string& name) { return *Find(name)->GetComponent<Image>(); }
    void Press(const std::string& name) {
        // A failed ASSERT leaves only this helper; the calling test carries on.
        GameObject* o = Find(name);
        ASSERT_TRUE(o) << name;
        ASSERT_TRUE(o->GetComponent<Button>()->Click()) << name << " could not be pressed";
    }
    /// The back key pressed and let go, as a player does: a frame down, a frame up.
    void PressBack() {
        Input::For(engine).TapKey(Key::Back);
        engine.Frame(kFrame);
        engine.Frame(kFrame);
    }
};

}  // namespace sw::game::test
