/*
 * Drives the main menu as a set of pages with one showing at a time. Buttons reach Menu_Action by
 * name and the back key reaches it through GoBack; it records CurrentGameState, closes the other
 * pages, schedules the backdrop, opens the wanted page, then reports to ads and analytics.
 * inGarage remembers which base page to return to from the pages opened on top. The remaining
 * methods keep stored preferences, the graphics and camera buttons and the coin texts in step.
 * Pages are found through static instances and skipped when absent.
 */
#include "game/menus/menu_ui_manager.hpp"

#include <algorithm>

#include "game/menus/level_selection_handler.hpp"
#include "game/services/ad_manager.hpp"
#include "game/services/firebase_controller.hpp"
#include "game/state/static_variables.hpp"
#include "game/ui/page_anim_handler.hpp"
#include "game/ui/tween_garage.hpp"
#include "game/ui/tween_ls.hpp"
#include "game/ui/tween_menu.hpp"
#include "game/ui/tween_settings.hpp"
#include "game/ui/ui_animation_handler.hpp"
#include "game/ui/utility.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/render/quality_settings.hpp"
#include "platform/tween/messages.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/text_input.hpp"
#include "platform/vehicle/follow_camera.hpp"

namespace sw::game {
namespace {

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) o->SetActive(active);
}

template <class Tween>
GameObject* PageOf() {
    return Tween::_instance ? &Tween::_instance->gameObject() : nullptr;
}

GameObject* GiftPage() {
    UIAnimationHandler* pages = UIAnimationHandler::Instance;
    if (!pages || pages->ListOfObjects.size() <= MenuUIManager::kGiftPage) return nullptr;
    PageAnimHandler* gift = pages->ListOfObjects[MenuUIManager::kGiftPage].Get();
    return gift ? &gift->gameObject() : nullptr;
}

}  // namespace

MenuUIManager* MenuUIManager::Instance = nullptr;
bool MenuUIManager::inGarage = false;
std::string MenuUIManager::graphicsStatus;
std::string MenuUIManager::soundsStatus;
std::string MenuUIManager::musicStatus;
const std::string MenuUIManager::kUserNameKey = "username";
const std::string MenuUIManager::kGraphicsKey = "Graphics";
const std::string MenuUIManager::kCameraKey = "Camera";
const std::string MenuUIManager::kFirstVisitKey = "firstvisit";

SW_REGISTER_COMPONENT(MenuUIManager) {
    t.Field("TotalScoreTxts", &MenuUIManager::TotalScoreTxts)
        .Field("BackGroundImage", &MenuUIManager::BackGroundImage)
        .Field("_dailyRewardPannel", &MenuUIManager::_dailyRewardPannel)
        .Field("inputField", &MenuUIManager::inputField)
        .Field("SettingsBtn", &MenuUIManager::SettingsBtn)
        .Field("GraphicsHigh", &MenuUIManager::GraphicsHigh)
        .Field("GraphicsMedium", &MenuUIManager::GraphicsMedium)
        .Field("GraphicsLow", &MenuUIManager::GraphicsLow)
        .Field("CameraNear", &MenuUIManager::CameraNear)
        .Field("CameraFar", &MenuUIManager::CameraFar)
        .Field("CameraHigh", &MenuUIManager::CameraHigh)
        .Field("enableSprite", &MenuUIManager::enableSprite)
        .Field("disableSprite", &MenuUIManager::disableSprite)
        .Field("LoadingCanvas", &MenuUIManager::LoadingCanvas)
        .Field("userName", &MenuUIManager::userName);

    // The menu's buttons reach these by name from scene data.
    RegisterMessage("Menu_Action", &MenuUIManager::Menu_Action);
    RegisterMessage("Playbtn", &MenuUIManager::Playbtn);
    RegisterMessage("GraphicsQuality", &MenuUIManager::GraphicsQuality);
    RegisterMessage("CameraView", &MenuUIManager::CameraView);
    RegisterMessage("SetUserName", &MenuUIManager::SetUserName);
    RegisterMessage("DailyRewardCloseButton", &MenuUIManager::DailyRewardCloseButton);
    RegisterMessage("UpdateText", &MenuUIManager::UpdateText);
    RegisterMessage("GoBack", &MenuUIManager::GoBack);
    RegisterMessage("SettingsCurrentStatus", &MenuUIManager::SettingsCurrentStatus);
}

void MenuUIManager::OnCreate() {
    SetActive(LoadingCanvas, false);
    Instance = this;
    UpdateText();
    userName = engine().prefs().GetString(kUserNameKey, "");
    if (TextInput* input = inputField.Get()) input->text(userName);
}

void MenuUIManager::OnStart() {
    // A value other than "Home" asks for the garage once: it is put back to "Home" first, so the
    // next start of the menu opens the home page unless the value is set again.
    if (StaticVariables::_iHomeOrGarage() != "Home") {
        SetActive(BackGroundImage, false);
        if (Tween_Menu* home = Tween_Menu::_instance) home->Call_TweenOut();
        StaticVariables::_iHomeOrGarage("Home");
        Menu_Action("Garage");
    } else {
        Menu_Action("Menu");
    }
    // The quality level is applied again on each start; with nothing stored, the empty text
    // selects level 2 and changes no button.
    GraphicsQuality(engine().prefs().GetString(kGraphicsKey, ""));
    // With nothing stored the view in effect is the game's own (or one a run was started
    // with), which the first button stands for.
    if (!ShowCameraView(engine().prefs().GetString(kCameraKey, ""))) LightCameraButton(0);
}

void MenuUIManager::OnUpdate() {
    // Escape, the phone's back key and a gamepad's B all arrive as the back key.
    Input& input = Input::For(engine());
    if (!input.backPressed()) return;
    // A step back spends the press: the exit page must not open on the page it led to.
    if (CurrentGameState != GameState::Menu) input.Consume(Key::Back);
    // GoBack changes CurrentGameState, so it has to run after the test above; the other way round,
    // a step from the garage to the menu would leave the press unspent.
    GoBack();
}

void MenuUIManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    TotalScoreTxts.clear();
    BackGroundImage.Reset();
    _dailyRewardPannel.Reset();
    inputField.Reset();
    SettingsBtn.Reset();
    GraphicsHigh.Reset();
    GraphicsMedium.Reset();
    GraphicsLow.Reset();
    CameraNear.Reset();
    CameraFar.Reset();
    CameraHigh.Reset();
    LoadingCanvas.Reset();
}

void MenuUIManager::ShowBackdropLater(bool show) {
    GameObject* backdrop = BackGroundImage.Get();
    if (!backdrop) return;
    if (Utility* utility = Utility::myScript()) {
        utility->SetActiveWithDelay(backdrop, show, kBackdropDelay);
    } else {
        // The lambda holds a copy of the reference and not the component, and SetActive ignores a
        // target that is gone when the delay ends.
        Ref<GameObject> target = BackGroundImage;
        Invoke("ShowBackdrop", kBackdropDelay, [target, show] { SetActive(target, show); });
    }
}

void MenuUIManager::ClosePagesExcept(const GameObject* keep) {
    // One page on screen at a time: a page opened from another replaces it.
    for (GameObject* page : {PageOf<Tween_Menu>(), PageOf<Tween_Settings>(), PageOf<Tween_Garage>(),
                             PageOf<Tween_LS>()}) {
        // A hidden page is passed over so that its closing tweens do not run again; an open page
        // gets Call_TweenOut on every PageTween it carries. The gift page below is switched off at
        // once instead.
        if (!page || page == keep || !page->activeSelf()) continue;
        for (PageTween* tween : page->GetComponents<PageTween>()) tween->Call_TweenOut();
    }
    if (GameObject* gift = GiftPage(); gift && gift != keep) gift->SetActive(false);
}

// The page names each set the state, close the other pages and open their own. An unknown name
// changes no page but still updates previousGameState and is logged.
void MenuUIManager::Menu_Action(const std::string& actionname) {
    previousGameState = CurrentGameState;
    if (actionname == "Menu") {
        inGarage = false;
        CurrentGameState = GameState::Menu;
        ClosePagesExcept(PageOf<Tween_Menu>());
        ShowBackdropLater(true);
        if (Tween_Menu* page = Tween_Menu::_instance) page->Call_TweenIn();
    } else if (actionname == "Settings") {
        // Stays off until "BackButton" switches it on again, so this button cannot ask for the
        // page a second time while it is open.
        if (Button* settings = SettingsBtn.Get()) settings->interactable = false;
        CurrentGameState = GameState::Settings;
        ClosePagesExcept(PageOf<Tween_Settings>());
        ShowBackdropLater(true);
        if (Tween_Settings* page = Tween_Settings::_instance) page->Call_TweenIn();
    } else if (actionname == "Garage") {
        // Of the actions, only "Menu" clears this, so settings, gifts or levels opened from the
        // garage lead back to the garage.
        inGarage = true;
        CurrentGameState = GameState::Garage;
        ClosePagesExcept(PageOf<Tween_Garage>());
        ShowBackdropLater(false);
        if (Tween_Garage* page = Tween_Garage::_instance) page->Call_TweenIn();
    } else if (actionname == "LevelSelection") {
        CurrentGameState = GameState::LevelSelection;
        ClosePagesExcept(PageOf<Tween_LS>());
        ShowBackdropLater(true);
        if (Tween_LS* page = Tween_LS::_instance) page->Call_TweenIn();
        // WorldSelection shows the world panel and hides the level panel, so the page starts on
        // the worlds even if it was left on a level map.
        if (LevelSelectionHandler* levels = LevelSelectionHandler::Instance)
            levels->WorldSelection();
    } else if (actionname == "Gift") {
        CurrentGameState = GameState::Gift;
        GameObject* gift = GiftPage();
        ClosePagesExcept(gift);
        ShowBackdropLater(true);
        if (gift) gift->SetActive(true);
        if (UIAnimationHandler* pages = UIAnimationHandler::Instance)
            pages->StartRoutine(pages->Enable_UIAnimation(kGiftPage));
    } else if (actionname == "BackButton") {
        if (Button* settings = SettingsBtn.Get()) settings->interactable = true;
        ShowBackdropLater(true);
        // The nested call sets the state and reports the page it returns to; this outer call then
        // logs "BackButton" too. One step back from settings opened on the home page therefore
        // leaves two funnel events, Funnel_Menu and then Funnel_BackButton.
        Menu_Action(inGarage ? "Garage" : "Menu");
    }
    if (AdManager* ads = AdManager::Instance) {
        // Level selection is absent here because WorldSelection makes its own report; the garage
        // reports as Upgrade.
        if (actionname == "Menu") ads->RunActions(PageType::Menu, 1, 0);
        if (actionname == "Settings") ads->RunActions(PageType::Settings, 1, 0);
        if (actionname == "Garage") ads->RunActions(PageType::Upgrade, 1, 0);
    }
    LogFunnel(actionname);
}

void MenuUIManager::LogFunnel(const std::string& actionname) {
    FirebaseController* analytics = FirebaseController::Instance;
    if (!analytics) return;
    analytics->LogFirebaseEvent("Funnel_" + actionname,
                                "Scene" + std::to_string(engine().scenes().activeSceneBuildIndex()),
                                actionname);
}

void MenuUIManager::GoBack() {
    switch (CurrentGameState) {
        case GameState::Menu:
            return;  // the base page: leaving the game is the exit page's business
        case GameState::Garage:
            Menu_Action("Menu");
            return;
        case GameState::LevelSelection:
            // Two steps back: from a level map to the worlds, and only from there to the garage or
            // the home page.
            if (LevelSelectionHandler* levels = LevelSelectionHandler::Instance;
                levels && levels->levelPanelShown()) {
                levels->WorldSelection();
                return;
            }
            Menu_Action(inGarage ? "Garage" : "Menu");
            return;
        case GameState::Settings:
        case GameState::Gift:
            // Goes through "BackButton" rather than straight to a page because that branch also
            // makes the settings button usable again.
            Menu_Action("BackButton");
            return;
    }
}

void MenuUIManager::Playbtn() {
    if (AdManager* ads = AdManager::Instance) ads->RunActions(Actiontype::Menu_Play, 1, 0);
    PrefStore& store = engine().prefs();
    // A missing flag reads as 0 and marks the first press of Play: vehicle 0 and level 1 start at
    // once, past the garage. The flag is stored before leaving, so later presses go to the garage.
    if (store.GetInt(kFirstVisitKey, 0) != 0) {
        Menu_Action("Garage");
    } else {
        store.SetInt(kFirstVisitKey, 1);
        StaticVariables::_iSelectedVechicle(0);
        if (LevelSelectionHandler* levels = LevelSelectionHandler::Instance) levels->LevelLoad(1);
    }
}

void MenuUIManager::UpdateScore(int Score) {
    // Stored before UpdateText, which reads the balance back from StaticVariables; a negative
    // Score takes coins away.
    StaticVariables::_iTotalCoins(StaticVariables::_iTotalCoins() + Score);
    UpdateText();
}

void MenuUIManager::UpdateText() {
    const std::string balance = std::to_string(StaticVariables::_iTotalCoins());
    for (const Ref<Text>& entry : TotalScoreTxts) {
        if (Text* text = entry.Get()) text->text = balance;
    }
}

void MenuUIManager::GraphicsQuality(const std::string& value) {
    Image* buttons[] = {GraphicsHigh.Get(), GraphicsMedium.Get(), GraphicsLow.Get()};
    // The numbers follow the order of the array above. Any other text keeps chosen at -1, so the
    // sprites stay as they were, though the text is still stored and passed to ChangeQuality.
    int chosen = -1;
    if (value == "High") chosen = 0;
    if (value == "Medium") chosen = 1;
    if (value == "Low") chosen = 2;
    if (chosen >= 0) {
        for (int i = 0; i < 3; ++i) {
            if (buttons[i]) buttons[i]->sprite = i == chosen ? enableSprite : disableSprite;
        }
    }
    graphicsStatus = value;
    engine().prefs().SetString(kGraphicsKey, value);
    ChangeQuality(value);
}

void MenuUIManager::ChangeQuality(const std::string& name) {
    // Medium, empty and unknown names share level 2.
    int level = 2;
    if (name == "High") level = 3;
    if (name == "Low") level = 1;
    QualitySettings::For(engine()).SetQualityLevel(level);
}

void MenuUIManager::LightCameraButton(int chosen) {
    // The order must match FollowCameraPreset::Names(), whose position ShowCameraView passes in as
    // chosen; a chosen outside 0 to 2 gives all three the disabled sprite.
    Image* buttons[] = {CameraNear.Get(), CameraFar.Get(), CameraHigh.Get()};
    for (int i = 0; i < 3; ++i) {
        if (buttons[i]) buttons[i]->sprite = i == chosen ? enableSprite : disableSprite;
    }
}

bool MenuUIManager::ShowCameraView(const std::string& name) {
    const std::vector<std::string>& names = FollowCameraPreset::Names();
    const auto found = std::find(names.begin(), names.end(), name);
    // An unknown name changes neither button nor camera, and the false result lets OnStart light
    // the first button and CameraView skip storing the name.
    if (found == names.end()) return false;
    LightCameraButton(static_cast<int>(found - names.begin()));
    FollowCameraPreset::For(engine()) = FollowCameraPreset::Named(name);
    return true;
}

void MenuUIManager::CameraView(const std::string& name) {
    if (ShowCameraView(name)) engine().prefs().SetString(kCameraKey, name);
}

void MenuUIManager::SetUserName() {
    if (TextInput* input = inputField.Get())
        engine().prefs().SetString(kUserNameKey, input->text());
    // Reading back from the store gives the earlier name when there is no input field.
    userName = engine().prefs().GetString(kUserNameKey, "");
}

void MenuUIManager::SettingsCurrentStatus() {
    soundsStatus = StaticVariables::_Soundss();
    musicStatus = StaticVariables::_Musicc();
    graphicsStatus = engine().prefs().GetString(kGraphicsKey, "");
    // Applies as well as shows: it writes the stored value back unchanged, lights the matching
    // button and sets the quality level.
    GraphicsQuality(graphicsStatus);
    ChangeQuality(graphicsStatus);
}

void MenuUIManager::DailyRewardCloseButton() {
    SetActive(_dailyRewardPannel, false);
}

}  // namespace sw::game
