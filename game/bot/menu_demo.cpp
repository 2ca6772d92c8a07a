/*
 * Plays the game through its own buttons as a state machine: press play in the menu, let an
 * autopilot drive the level, turn down an offer, go home, and reach the next level through the
 * garage and the map. Update is meant to be called until it returns true. A call reports page and
 * level state changes, then tries the current step, which stays put until its condition holds.
 * Next changes the step and restarts the timer behind both the pause before a press and the
 * give-up limit.
 */
#include "game/bot/menu_demo.hpp"

#include "game/bot/autopilot.hpp"
#include "game/bot/help_closer.hpp"
#include "game/menus/menu_ui_manager.hpp"
#include "game/play/coins_manger.hpp"
#include "game/play/game_manager.hpp"
#include "game/play/in_game_ui_handler.hpp"
#include "game/state/static_variables.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/vehicle/vehicle_input.hpp"

namespace sw::game {
namespace {

const char* PageName(MenuUIManager::GameState page) {
    switch (page) {
        case MenuUIManager::GameState::Menu:
            return "home";
        case MenuUIManager::GameState::Settings:
            return "settings";
        case MenuUIManager::GameState::Garage:
            return "garage";
        case MenuUIManager::GameState::LevelSelection:
            return "world and level selection";
        case MenuUIManager::GameState::Gift:
            return "gifts";
    }
    return "?";
}

}  // namespace

// The listener captures this object's address, so the destructor has to remove it.
MenuDemo::MenuDemo(Engine& engine, Say say) : engine_(engine), say_(std::move(say)) {
    traceListener_ = engine_.trace().AddListener([this](const std::string& event) {
        static const std::string kLoaded = "scene-loaded ";
        if (event.rfind(kLoaded, 0) != 0) return;
        // Takes the word after the prefix. If no space follows, the count comes out huge and
        // substr stops at the end of the event.
        const std::string scene =
            event.substr(kLoaded.size(), event.find(' ', kLoaded.size()) - kLoaded.size());
        say_("scene " + scene);
        // Forgets the last reports, so the new scene's first page and state are told even if they
        // equal the old ones.
        lastPage_ = -1;
        lastState_ = -1;
    });
}

MenuDemo::~MenuDemo() {
    engine_.trace().RemoveListener(traceListener_);
}

// False leaves the caller's step in place to try again at the next Update, whether the button is
// absent, not ready or refuses the click. The press is told before the click, so whatever the
// click sets off is told after it.
bool MenuDemo::Press(const std::string& name) {
    GameObject* object = engine_.Find(name);
    Button* button = object ? object->GetComponent<Button>() : nullptr;
    if (!button || !button->CanBePressed()) return false;
    say_("  press " + name);
    return button->Click();
}

void MenuDemo::Next(Step step) {
    step_ = step;
    stepStart_ = engine_.clock().time();
}

void MenuDemo::WatchPages() {
    MenuUIManager* menu = MenuUIManager::Instance;
    if (!menu) return;
    const int page = static_cast<int>(menu->CurrentGameState);
    if (page == lastPage_) return;
    lastPage_ = page;
    say_("  menu page: " + std::string(PageName(menu->CurrentGameState)) + "  (coins " +
         std::to_string(StaticVariables::_iTotalCoins()) + ")");
}

void MenuDemo::WatchLevel() {
    GameManager* manager = GameManager::Instance;
    if (!manager) return;
    const int state = static_cast<int>(manager->CurrentGameState);
    if (state == lastState_) return;
    lastState_ = state;
    say_("  level " + std::to_string(StaticVariables::_iSelectedLevel()) + ": " +
         GameStateName(manager->CurrentGameState));
}

bool MenuDemo::Update() {
    if (step_ == Step::Done || step_ == Step::Failed) return true;
    const double now = engine_.clock().time();
    // Measured from the start of the step, so the steps that test it leave their page in view for
    // kLook before pressing.
    const bool looked = now - stepStart_ >= kLook;
    const std::string scene = engine_.scenes().activeSceneName();
    WatchPages();
    WatchLevel();
    InGameUIHandler* hud = InGameUIHandler::Instance;
    switch (step_) {
        case Step::ToMenu:
            if (scene == "Scn_Menu_Updated" && MenuUIManager::Instance) Next(Step::PressPlay);
            break;
        case Step::PressPlay:
            if (looked && Press("PlayBtn")) Next(Step::Drive);
            break;
        case Step::Drive: {
            GameManager* manager = GameManager::Instance;
            GameObject* car = manager ? manager->CurrentVehile.Get() : nullptr;
            // A car that already carries an autopilot was taken over earlier; the step waits for a
            // fresh one.
            if (!car || car->GetComponent<Autopilot>()) break;
            // Switched off so that it does not compete with the autopilot for the car.
            if (auto* input = car->GetComponent<VehicleInput>()) input->enabled(false);
            car->AddComponent<Autopilot>();
            car->AddComponent<HelpCloser>();
            say_("  the autopilot takes the wheel");
            Next(Step::Decline);
            break;
        }
        // The whole drive passes in this step. A level without an offer moves on once it is paid;
        // if both happen in one call, the second Next only restarts the timer.
        case Step::Decline:
            if (GameManager* manager = GameManager::Instance;
                manager && manager->CurrentGameState == GameManager::GameState::LevelFaild) {
                say_("  the autopilot failed the level");
                Next(Step::Failed);
                break;
            }
            if (hud && hud->offerOpen() && Press("Offer_NoThanks")) Next(Step::GoHome);
            if (hud && hud->levelPaid()) Next(Step::GoHome);
            break;
        case Step::GoHome:
            if (!hud || !hud->levelPaid() || !looked) break;
            ++levelsPlayed_;
            say_("  result: level " + std::to_string(StaticVariables::_iSelectedLevel()) +
                 " complete, " +
                 std::to_string(CoinsManger::manager ? CoinsManger::manager->collectedCoins : 0) +
                 " coins picked up, balance " + std::to_string(StaticVariables::_iTotalCoins()));
            if (Press("LC_Home")) Next(levelsPlayed_ >= 2 ? Step::Return : Step::ToGarage);
            break;
        case Step::ToGarage:
            // A second Play goes by the garage, then the level map.
            if (scene == "Scn_Menu_Updated" && MenuUIManager::Instance && looked &&
                Press("PlayBtn"))
                Next(Step::ToMap);
            break;
        case Step::ToMap:
            if (looked && Press("GaragePlayBtn")) Next(Step::ToWorld);
            break;
        case Step::ToWorld:
            if (looked && Press("World1Btn")) Next(Step::ToLevel);
            break;
        case Step::ToLevel:
            // With level 3 selected this presses Level4Pic.
            if (looked &&
                Press("Level" + std::to_string(StaticVariables::_iSelectedLevel() + 1) + "Pic"))
                Next(Step::Drive);
            break;
        case Step::Return:
            if (scene == "Scn_Menu_Updated" && MenuUIManager::Instance && looked) Next(Step::Done);
            break;
        case Step::Done:
        case Step::Failed:
            break;
    }
    // A step entered in this call has just restarted the timer, so it is not given up here.
    // Decline lasts for the whole run, so kStepGrace has to outlast the slowest drive.
    if (step_ != Step::Done && step_ != Step::Failed && now - stepStart_ > kStepGrace) {
        say_("  gave up waiting");
        Next(Step::Failed);
    }
    // Told once: later calls return at the top.
    if (step_ == Step::Done) say_("the demo is over; run with a display to play yourself");
    return step_ == Step::Done || step_ == Step::Failed;
}

}  // namespace sw::game
