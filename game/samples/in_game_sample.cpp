/*
 * Runs the sample play page. On start it makes both result buttons unpressable, schedules
 * EnableBtns to release them and reports the page to the ad manager. Once released, the handlers
 * registered here by name report a win or a fail and then open the matching result page through
 * that page's static `Instance`. The manager and the pages are looked up at the moment of use and
 * skipped when absent, so the flow still works without them.
 */
#include "game/samples/in_game_sample.hpp"

#include "game/samples/level_complete_page_sample.hpp"
#include "game/samples/level_fail_page_sample.hpp"
#include "game/services/ad_manager.hpp"
#include "game/state/static_variables.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/tween/messages.hpp"
#include "platform/ui/button.hpp"

namespace sw::game {

InGameSample* InGameSample::Instance = nullptr;

SW_REGISTER_COMPONENT(InGameSample) {
    t.Field("LCBtn", &InGameSample::LCBtn).Field("LFBtn", &InGameSample::LFBtn);
    RegisterMessage("ShowLevelComplete", &InGameSample::ShowLevelComplete);
    RegisterMessage("ShowLevelFail", &InGameSample::ShowLevelFail);
    RegisterMessage("EnableBtns", &InGameSample::EnableBtns);
}

void InGameSample::OnCreate() {
    Instance = this;
}

void InGameSample::OnDestroy() {
    // The test keeps a page that is destroyed late from clearing the pointer a newer page has
    // already set in OnCreate.
    if (Instance == this) Instance = nullptr;
}

void InGameSample::OnStart() {
    // A result pressed in the first moments would end a level nobody has played.
    for (Ref<Button>* b : {&LCBtn, &LFBtn}) {
        if (Button* button = b->Get()) button->interactable = false;
    }
    Invoke("EnableBtns", kButtonLock, [this] { EnableBtns(); });
    if (AdManager* ads = AdManager::Instance) ads->RunActions(PageType::InGame, 1, 0);
}

void InGameSample::EnableBtns() {
    for (Ref<Button>* b : {&LCBtn, &LFBtn}) {
        if (Button* button = b->Get()) button->interactable = true;
    }
}

void InGameSample::ShowLevelComplete() {
    if (AdManager* ads = AdManager::Instance) ads->RunActions(Actiontype::Lvl_Win, 1, 0);
    if (LevelCompletePageSample* lc = LevelCompletePageSample::Instance) lc->Open();
}

void InGameSample::ShowLevelFail() {
    if (AdManager* ads = AdManager::Instance)
        ads->RunActions(Actiontype::Lvl_Fail, StaticVariables::_iSelectedLevel(), 0);
    if (LevelFailPageSample* lf = LevelFailPageSample::Instance) lf->Open();
}

}  // namespace sw::game
