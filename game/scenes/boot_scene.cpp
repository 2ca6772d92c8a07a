// The boot scene: the managers that live for the whole run, on one persistent object,
// and the loading page they show until the first scene is up.
#include "game/boot/boot_services.hpp"
#include "game/boot/splash_ad.hpp"
#include "game/scenes/game_scenes.hpp"
#include "game/scenes/ui_builder.hpp"
#include "platform/core/engine.hpp"

namespace sw::game {
namespace {

void BuildBoot(Engine& engine) {
    GameObject* launch = UiBuilder::MakeCanvas(engine, "LaunchScreen", 10);
    UiBuilder::MakeImage(engine, *launch, "Backdrop", {0, 0}, {1920, 1080},
                         {0.05f, 0.07f, 0.10f, 1});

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

    BootServices::Build(*root, page);
}

const bool kBoot = SetSceneBuilder("Boot", &BuildBoot);

}  // namespace
}  // namespace sw::game
