/*
 * Switches the pages of a gameplay scene and keeps the game state, the clock, the music and the
 * vehicle controls in step with them. Input polled in the update and button messages from scene
 * data both end in the same action method, so a key and a button have the same effect. Leaving the
 * scene goes through an intermediate loading scene, with the target name stored beforehand. The
 * shared state is the game manager's current state, which decides whether pausing or failing is
 * accepted at all.
 */
#include "game/play/in_game_ui_handler.hpp"

#include "game/audio/audio_manager.hpp"
#include "game/boot/loading_manager.hpp"
#include "game/play/game_manager.hpp"
#include "game/services/ad_manager.hpp"
#include "game/services/firebase_controller.hpp"
#include "game/services/game_analytics.hpp"
#include "game/state/coin_balance.hpp"
#include "game/state/static_variables.hpp"
#include "game/ui/tween_lf.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/device/device.hpp"
#include "platform/input/driving_input.hpp"
#include "platform/input/input.hpp"
#include "platform/tween/messages.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/styled_text.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_focus.hpp"

namespace sw::game {
namespace {

using State = GameManager::GameState;

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) o->SetActive(active);
}

// A missing object counts as inactive, and so does an object whose parent is hidden.
bool IsActive(const Ref<GameObject>& object) {
    const GameObject* o = object.Get();
    return o && o->activeInHierarchy();
}

void SetState(State state) {
    if (GameManager* manager = GameManager::Instance) manager->CurrentGameState = state;
}

// Null when there is no audio manager or no music source, so callers need only one check.
AudioSource* InGameMusic() {
    AudioManager* audio = AudioManager::instance;
    return audio ? audio->GameSounds.Get() : nullptr;
}

}  // namespace

InGameUIHandler* InGameUIHandler::Instance = nullptr;

SW_REGISTER_COMPONENT(InGameUIHandler) {
    t.Field("RccCanvas", &InGameUIHandler::RccCanvas)
        .Field("OurCanvas", &InGameUIHandler::OurCanvas)
        .Field("LevelComplete", &InGameUIHandler::LevelComplete)
        .Field("LevelFaild", &InGameUIHandler::LevelFaild)
        .Field("Pause", &InGameUIHandler::Pause)
        .Field("Revive", &InGameUIHandler::Revive)
        .Field("Help", &InGameUIHandler::Help)
        .Field("SavepointHelp", &InGameUIHandler::SavepointHelp)
        .Field("LoadingCanvas", &InGameUIHandler::LoadingCanvas)
        .Field("TotalScoreTxts", &InGameUIHandler::TotalScoreTxts)
        .Field("DefaultValue", &InGameUIHandler::DefaultValue)
        .Field("LC2Xcoins", &InGameUIHandler::LC2Xcoins)
        .Field("VideoReward_2x", &InGameUIHandler::VideoReward_2x)
        .Field("currentRewardCoins", &InGameUIHandler::currentRewardCoins)
        .Field("Current2xValue", &InGameUIHandler::Current2xValue)
        .Field("DoubleReward", &InGameUIHandler::DoubleReward)
        .Field("RewardAmount", &InGameUIHandler::RewardAmount)
        .Field("SpecificCar", &InGameUIHandler::SpecificCar)
        .Field("TxtTotalScoreLC", &InGameUIHandler::TxtTotalScoreLC)
        .Field("TxtTotalScoreLC2", &InGameUIHandler::TxtTotalScoreLC2)
        .Field("collectedCoins", &InGameUIHandler::collectedCoins)
        .Field("eachLevelBonus", &InGameUIHandler::eachLevelBonus)
        .Field("coinsRewardTextTMP", &InGameUIHandler::coinsRewardTextTMP)
        .Field("_carUnlock", &InGameUIHandler::_carUnlock)
        .Field("Car02Sprite", &InGameUIHandler::Car02Sprite)
        .Field("Car04Sprite", &InGameUIHandler::Car04Sprite)
        .Field("_worldUnlock", &InGameUIHandler::_worldUnlock)
        .Field("world02Sprite", &InGameUIHandler::world02Sprite)
        .Field("world03Sprite", &InGameUIHandler::world03Sprite)
        .Field("world04Sprite", &InGameUIHandler::world04Sprite)
        .Field("world05Sprite", &InGameUIHandler::world05Sprite)
        .Field("_SpecificCarUnlockICon", &InGameUIHandler::_SpecificCarUnlockICon)
        .Field("SpecificCar01Sprite", &InGameUIHandler::SpecificCar01Sprite)
        .Field("SpecificCar02Sprite", &InGameUIHandler::SpecificCar02Sprite)
        .Field("BTnDoubleReward", &InGameUIHandler::BTnDoubleReward);

    // The page buttons reach these by name from scene data.
    RegisterMessage("InGameUIAction", &InGameUIHandler::InGameUIAction);
    // The names on the left are what scene data refers to, so renaming a method is harmless but
    // changing its string cuts off the buttons that send it.
    RegisterMessage("InGameEnable", &InGameUIHandler::InGameEnable);
    RegisterMessage("InGameDisable", &InGameUIHandler::InGameDisable);
    RegisterMessage("LF", &InGameUIHandler::LF);
    RegisterMessage("ReviveEnable", &InGameUIHandler::ReviveEnable);
    RegisterMessage("ReviveClose", &InGameUIHandler::ReviveClose);
    RegisterMessage("Help_Continue", &InGameUIHandler::Help_Continue);
    RegisterMessage("Show_SavepointHelp", &InGameUIHandler::Show_SavepointHelp);
    RegisterMessage("Hide_SavepointHelp", &InGameUIHandler::Hide_SavepointHelp);
    RegisterMessage("ChangeControllsDown", &InGameUIHandler::ChangeControllsDown);
    RegisterMessage("ChangeControllsUp", &InGameUIHandler::ChangeControllsUp);
    RegisterMessage("UpdateText", &InGameUIHandler::UpdateText);
    RegisterMessage("LC", &InGameUIHandler::LC);
    RegisterMessage("LCEnable", &InGameUIHandler::LCEnable);
    RegisterMessage("LCPage", &InGameUIHandler::LCPage);
    RegisterMessage("Success_2XLCCoins", &InGameUIHandler::Success_2XLCCoins);
    RegisterMessage("LevelDoubleReward", &InGameUIHandler::LevelDoubleReward);
}

void InGameUIHandler::OnCreate() {
    Instance = this;
    SetActive(LoadingCanvas, false);
}

void InGameUIHandler::OnStart() {
    InGameEnable();
    // The first-play help shows while the stored flag is 0; Help_Continue sets it to 1, so later
    // starts skip it.
    SetActive(Help, StaticVariables::_iHelp() == 0);
    GameAnalytics::LevelStart(engine(), StaticVariables::_iSelectedLevel());
}

void InGameUIHandler::OnUpdate() {
    GameManager* manager = GameManager::Instance;
    if (!manager) return;
    const Input& input = Input::For(engine());
    const bool pauseKey = input.GetKeyDown(Key::Pause);
    // Read once per update, so a key press that resumes the game cannot also pause it again in the
    // same frame.
    const State state = manager->CurrentGameState;
    if (state == State::Pause) {
        if (pauseKey) InGameUIAction("Resume");
        return;
    }
    if (state != State::GamePlay) return;
    // A page or hint in front of the track (help, save-point help) has the keys; leaving
    // the scene is past pausing.
    const UiFocus* focus = engine().Service<UiFocus>();
    if ((focus && focus->modalOpen()) || IsActive(LoadingCanvas)) return;
    // This is a lasting condition, not a key press: the game pauses once because the state then
    // leaves GamePlay, but resuming without focus would pause again on the next update.
    const bool away = !DeviceOf(engine()).hasFocus;
    if (pauseKey || input.backPressed() || away) InGameUIAction("Pause");
}

void InGameUIHandler::OnLateUpdate() {
    // Copied every frame from the canvas itself, so no page has to remember to switch the touch
    // controls off and on.
    DrivingInput::For(engine()).onScreenAllowed = IsActive(RccCanvas);
}

void InGameUIHandler::OnDestroy() {
    // Cleared only if it still points here, so a handler created in the meantime keeps its
    // registration.
    if (Instance == this) Instance = nullptr;
    // The flag lives in an engine service that can outlast this scene; left false by a hidden
    // canvas, it would keep on-screen controls disabled afterwards.
    if (auto* driving = engine().Service<DrivingInput>()) driving->onScreenAllowed = true;
    for (Ref<GameObject>* page : {&RccCanvas, &OurCanvas, &LevelComplete, &LevelFaild, &Pause,
                                  &Revive, &Help, &SavepointHelp, &LoadingCanvas, &BTnDoubleReward})
        page->Reset();
    TotalScoreTxts.clear();
    SpecificCar.clear();
    RewardAmount.clear();
    TxtTotalScoreLC.Reset();
    TxtTotalScoreLC2.Reset();
    collectedCoins.Reset();
    eachLevelBonus.Reset();
    coinsRewardTextTMP.Reset();
    _carUnlock.Reset();
    _worldUnlock.Reset();
    _SpecificCarUnlockICon.Reset();
}

void InGameUIHandler::InGameUIAction(const std::string& name) {
    if (name == "Retry") {
        // The clock belongs to the engine rather than the scene, so the zero scale set by pausing
        // must be undone before leaving or it would still be in force afterwards.
        TimeScaleOne();
        SetActive(LoadingCanvas, true);
        LeaveScene(engine().scenes().activeSceneName());
    } else if (name == "NextLevel") {
        TimeScaleOne();
        SetActive(LoadingCanvas, true);
        const int level = StaticVariables::_iSelectedLevel();
        // Every fifth level ends a stretch of the world: the garage comes next.
        if (level % 5 != 0) {
            // Level 12 stores 13 and reloads the same scene. Levels 5, 10, 15 and so on take the
            // other branch, so this reload never crosses from one ten-level world into the next.
            // The garage branch leaves the stored level as it is.
            StaticVariables::_iSelectedLevel(level + 1);
            LeaveScene(engine().scenes().activeSceneName());
        } else {
            LeaveForMenu("Garage");
        }
    } else if (name == "Garage") {
        TimeScaleOne();
        SetActive(LoadingCanvas, true);
        LeaveForMenu("Garage");
    } else if (name == "Home") {
        TimeScaleOne();
        SetActive(LoadingCanvas, true);
        if (AdManager* ads = AdManager::Instance) ads->RunActions(Actiontype::Pause_Home, 1, 0);
        LeaveForMenu("Home");
    } else if (name == "Pause") {
        // The state changes along with the clock: the HUD timer, the pause check in OnUpdate and
        // LF all go by the state, not by the time scale.
        SetState(State::Pause);
        PauseEnable();
        TimeScaleZero();
        if (AudioSource* music = InGameMusic()) music->Stop();
    } else if (name == "Resume") {
        SetState(State::GamePlay);
        TimeScaleOne();
        ResumeEnable();
        if (AudioSource* music = InGameMusic()) music->Play();
    }
    // A scene load takes effect after this frame, so the active scene is still the level's.
    if (FirebaseController* analytics = FirebaseController::Instance) {
        // Runs after whichever branch was taken, and also for a name that matched none. "Pause" is
        // logged as "Funnel_Pause" with the build index of the level's scene.
        analytics->LogFirebaseEvent(
            "Funnel_" + name, "Scene" + std::to_string(engine().scenes().activeSceneBuildIndex()),
            name);
    }
}

void InGameUIHandler::LeaveForMenu(const std::string& page) {
    // The page name is stored before the scene change, since the menu is a new scene and gets no
    // argument from here.
    StaticVariables::_iHomeOrGarage(page);
    LeaveScene("Scn_Menu_Updated");
}

void InGameUIHandler::LeaveScene(const std::string& sceneName) {
    // Must be set before the load: the scene loaded here is only the stopover, and the real
    // destination is carried in this static.
    LoadingManager::SceneName = sceneName;
    engine().scenes().LoadScene("LoadingScene");
}

// Closes the other full pages and opens the given one; null closes all four. The requested page is
// never switched off on the way, so one already showing stays active. The help pages and the
// loading overlay are not touched.
void InGameUIHandler::ShowOnly(GameObject* page) {
    for (Ref<GameObject>* p : {&LevelComplete, &LevelFaild, &Pause, &Revive}) {
        if (GameObject* o = p->Get(); o && o != page) o->SetActive(false);
    }
    if (page) page->SetActive(true);
}

void InGameUIHandler::InGameEnable() {
    SetActive(OurCanvas, true);
    SetActive(RccCanvas, true);
    ShowOnly(nullptr);
}

// Unlike the pause and fail pages, this hides the page canvas as well, so no page under it can
// show until something turns OurCanvas on again.
void InGameUIHandler::InGameDisable() {
    SetActive(OurCanvas, false);
    SetActive(RccCanvas, false);
    ShowOnly(nullptr);
}

// Leaves OurCanvas alone, as the pause page sits on it and it is already on during play.
void InGameUIHandler::PauseEnable() {
    SetActive(RccCanvas, false);
    SetActive(LevelComplete, false);
    SetActive(LevelFaild, false);
    SetActive(Pause, true);
}

void InGameUIHandler::ResumeEnable() {
    SetActive(Pause, false);
    SetActive(LevelComplete, false);
    SetActive(LevelFaild, false);
    SetActive(RccCanvas, true);
}

void InGameUIHandler::LF() {
    GameManager* manager = GameManager::Instance;
    if (!manager) return;
    // Revive is accepted because turning down the revive ends here too, and LevelFaild because the
    // state may already be set when the page is due.
    const State state = manager->CurrentGameState;
    // A fail that falls due while paused or after the finish is dropped.
    if (state != State::GamePlay && state != State::LevelFaild && state != State::Revive) return;
    manager->CurrentGameState = State::LevelFaild;
    LFEnable();
    // Comes after LFEnable so that the page is active before it is animated; with no tween
    // instance the page simply appears.
    if (Tween_LF* page = Tween_LF::_instance) page->Call_TweenIn();
}

void InGameUIHandler::LFEnable() {
    // The page canvas has to be on for the page under it to be visible.
    SetActive(OurCanvas, true);
    SetActive(RccCanvas, false);
    ShowOnly(LevelFaild.Get());
    if (AudioManager* audio = AudioManager::instance) audio->LevelFailed();
    if (AdManager* ads = AdManager::Instance) {
        const int n = StaticVariables::_iSelectedLevel();
        ads->RunActions(Actiontype::Lvl_Fail, n, 0);
        ads->RunActions(PageType::LFPage, n, 0);
    }
    GameAnalytics::LevelFailed(engine(), StaticVariables::_iSelectedLevel());
}

void InGameUIHandler::ReviveEnable() {
    SetActive(OurCanvas, true);
    SetActive(RccCanvas, false);
    ShowOnly(Revive.Get());
}

void InGameUIHandler::ReviveClose() {
    // Declining the revive is an ordinary fail, so the state moves from Revive to LevelFaild and
    // the fail page replaces this one.
    LF();
}

void InGameUIHandler::Help_Continue() {
    StaticVariables::_iHelp(1);
    SetActive(Help, false);
}

void InGameUIHandler::Show_SavepointHelp() {
    // Shown once ever: the flag is stored as soon as the page opens, not when it closes. Returning
    // here also leaves the clock running, so a second save point does not stop the game.
    if (StaticVariables::_isavepointHelp() != 0) return;
    SetActive(SavepointHelp, true);
    StaticVariables::_isavepointHelp(1);
    TimeScaleZero();
}

void InGameUIHandler::Hide_SavepointHelp() {
    SetActive(SavepointHelp, false);
    // Must pair with Show_SavepointHelp, which stopped the clock; the game state stayed GamePlay
    // throughout, so nothing else would restart it.
    TimeScaleOne();
}

void InGameUIHandler::TimeScaleZero() {
    engine().clock().timeScale(0.0);
}

void InGameUIHandler::TimeScaleOne() {
    engine().clock().timeScale(1.0);
}

void InGameUIHandler::ChangeControllsDown() {
    // Down applies the scheme in DefaultValue and Up picks the one for the next press. Starting
    // from 0, the first press applies 0 and moves on to 2, the second applies 2 and moves back to
    // 0. Other values are not applied, and Up brings them back to 0.
    if (DefaultValue == 0 || DefaultValue == 2) appliedControlScheme_ = DefaultValue;
}

void InGameUIHandler::ChangeControllsUp() {
    DefaultValue = DefaultValue == 0 ? 2 : 0;
}

void InGameUIHandler::UpdateText() {
    // Read from storage on each call, so the texts show the balance as of this call and do not
    // follow later changes.
    const std::string balance = std::to_string(StaticVariables::_iTotalCoins());
    for (const Ref<Text>& entry : TotalScoreTxts) {
        if (Text* text = entry.Get()) text->text = balance;
    }
}

void InGameUIHandler::UpdateScore(int Score) {
    // Changes only the stored balance; UpdateText has to run afterwards for the TotalScoreTxts to
    // show it.
    StaticVariables::_iTotalCoins(CoinBalance::Add(StaticVariables::_iTotalCoins(), Score));
}

}  // namespace sw::game
