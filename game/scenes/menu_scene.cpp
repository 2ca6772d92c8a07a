// The menu scene "Scn_Menu_Updated": the 3D backdrop, the page canvas with the home,
// settings, garage, level selection and gift pages, the menu's controllers and the loading
// overlay. Each page has its own builder (menu_*_page.cpp), beside the HUD builder: the
// pages are laid out in code like the HUD, because the blueprint format describes scene
// objects and components but has no notion of layout helpers, and a designer tunes a page
// in one short file of positions, texts and wiring without touching the controllers.
#include "game/audio/game_audio_assets.hpp"
#include "game/menus/level_selection_handler.hpp"
#include "game/menus/menu_ui_manager.hpp"
#include "game/play/level_complettion.hpp"
#include "game/scenes/game_scenes.hpp"
#include "game/scenes/menu_builder.hpp"
#include "game/scenes/ui_builder.hpp"
#include "game/ui/utility.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/resources.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace sw::game {
namespace {

AudioSource* MakeButtonClick(Engine& engine, GameObject& parent) {
    GameObject* click = engine.CreateObject("MenuButtonClick", &parent.transform());
    auto* source = click->AddComponent<AudioSource>();
    source->clip = engine.resources().Get<AudioClip>(GameAudioAssets::kButtonClick);
    source->output = "Sounds";
    return source;
}

void MakeMenuMusic(Engine& engine, GameObject& parent) {
    GameAudioAssets::Register(engine);
    GameObject* music = engine.CreateObject("MenuMusic", &parent.transform());
    auto* source = music->AddComponent<AudioSource>();
    source->clip = engine.resources().Get<AudioClip>(GameAudioAssets::kMenuBG);
    source->output = "Music";
    source->loop = true;
    source->playOnCreate = true;
}

void BuildMenu(Engine& engine) {
    Engine::Batch batch(engine);  // every reference is set before the creation hooks run
    BuildMenuBackdrop(engine);

    GameObject* controllers = engine.CreateObject("MenuUIManager");
    auto* menu = controllers->AddComponent<MenuUIManager>();
    if (!Utility::myScript()) engine.CreateObject("Utility")->AddComponent<Utility>();
    MakeMenuMusic(engine, *controllers);

    GameObject* canvas = UiBuilder::MakeCanvas(engine, "MenuCanvas", 1);
    GameObject* backdrop = UiBuilder::MakeImage(engine, *canvas, "MenuBackground", {0, 0},
                                                {1920, 1080}, MenuBuilder::kBackdrop);
    backdrop->GetComponent<Image>()->raycastTarget = false;
    menu->BackGroundImage = Ref<GameObject>(backdrop);

    MenuBuilder b{engine, controllers, canvas,
                  menu,   nullptr,     MakeButtonClick(engine, *controllers)};
    BuildMenuLevelPage(b);  // first: the other pages' controllers look the level handler up
    BuildMenuHomePage(b);
    BuildMenuSettingsPage(b);
    BuildMenuGaragePage(b);
    BuildMenuGiftPage(b);
    // The completion record lives on an object that is on when the scene starts: its first
    // run must load the levels stamp before the very first Play.
    GameObject* record = engine.CreateObject("LevelComplettion", &controllers->transform());
    record->AddComponent<LevelComplettion>()->LevelCompletedText = Ref<Text>(b.levelsDoneText);
    BuildMenuDailyBonus(b);
    BuildMenuPopUps(b);
    BuildMenuExitPage(b);
    BuildMenuSharePanel(b);
    BuildMenuReminderNotice(b);

    GameObject* loading = UiBuilder::MakeCanvas(engine, "LoadingCanvas", 30);
    UiBuilder::MakeImage(engine, *loading, "LoadingBackdrop", {0, 0}, {1920, 1080},
                         {0.02f, 0.03f, 0.06f, 1});
    UiBuilder::MakeText(engine, *loading, "LoadingText", "LOADING...", {0, 0}, {1000, 120}, 72);
    menu->LoadingCanvas = Ref<GameObject>(loading);
}

const bool kMenu = SetSceneBuilder("Scn_Menu_Updated", &BuildMenu);

}  // namespace
}  // namespace sw::game
