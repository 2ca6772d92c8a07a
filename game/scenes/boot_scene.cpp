// The boot scene: the managers that live for the whole run, on one persistent object,
// and the loading page they show until the first scene is up.
#include "game/boot/splash_ad.hpp"
#include "game/scenes/game_scenes.hpp"
#include "game/scenes/ui_builder.hpp"
#include "game/services/ad_controller.hpp"
#include "game/services/ad_manager.hpp"
#include "game/services/firebase_controller.hpp"
#include "game/services/play_services_handler.hpp"
#include "platform/core/engine.hpp"

namespace sw::game {
namespace {

void BuildBoot(Engine& engine) {
    GameObject* launch = UiBuilder::MakeCanvas(engine, "LaunchScreen", 10);
    UiBuilder::MakeImage(engine, *launch, "Backdrop", {0, 0}, {1920, 1080}, {0.05f, 0.07f, 0.10f, 1});

    GameObject* root = engine.CreateObject("SplashAd");
    auto* splash = root->AddComponent<SplashAd>();
    splash->_launchScreen = Ref<GameObject>(launch);

    // A root canvas of its own (placed and hit-tested like every screen), kept with the
    // managers across the first scene change so the ad scheduler can hide it then.
    GameObject* page = UiBuilder::MakeCanvas(engine, "LoadingPage", 20);
    engine.DontDestroyOnLoad(page);
    page->SetActive(false);  // the ad scheduler shows it when it is created
    UiBuilder::MakeImage(engine, *page, "Backdrop", {0, 0}, {1920, 1080}, {0.08f, 0.09f, 0.13f, 1});
    UiBuilder::MakeText(engine, *page, "Title", "STUNTWAY", {0, 120}, {1400, 200}, 120);
    UiBuilder::MakeText(engine, *page, "Status", "LOADING...", {0, -160}, {1000, 80}, 48);

    auto* ads = root->AddComponent<AdManager>();
    ads->LoadingPage = Ref<GameObject>(page);
    root->AddComponent<AdController>();
    root->AddComponent<FirebaseController>();
    root->AddComponent<PlayServicesHandler>();
}

const bool kBoot = SetSceneBuilder("Boot", &BuildBoot);

}  // namespace
}  // namespace sw::game
