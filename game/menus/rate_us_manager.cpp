/*
 * Counts completed levels in a stored preference and shows a panel when the count reaches a
 * threshold. OnStart loads the stored count and the threshold, so it has to run before the first
 * DisplayRateUsPannel call. The panel's rate button leads on to RatePageHandler, which has its own
 * page and buttons.
 */
#include "game/menus/rate_us_manager.hpp"

#include "game/menus/rate_page_handler.hpp"
#include "game/state/static_variables.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/tween/messages.hpp"

namespace sw::game {

RateUsManager* RateUsManager::instance = nullptr;

SW_REGISTER_COMPONENT(RateUsManager) {
    t.Field("_rateUsPannel", &RateUsManager::_rateUsPannel);
    RegisterMessage("DisplayRateUsPannel", &RateUsManager::DisplayRateUsPannelNow);
    RegisterMessage("CloseButton_RateUs", &RateUsManager::CloseButton_RateUs);
    RegisterMessage("RateButton_RateUs", &RateUsManager::RateButton_RateUs);
}

namespace {

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

void RateUsManager::OnCreate() {
    // A second copy leaves before it touches the panel; the check in OnDestroy then keeps the
    // first copy's instance in place.
    if (instance && instance != this) {
        engine().Destroy(this);
        return;
    }
    instance = this;
    SetActive(_rateUsPannel, false);
}

void RateUsManager::OnStart() {
    _levelCompleteCounter = engine().prefs().GetInt(kCounterKey, 0);
    _levelCompleteDisplayCounter = StaticVariables::rateus_levelCouter;
}

void RateUsManager::OnDestroy() {
    if (instance == this) instance = nullptr;
    _rateUsPannel.Reset();
}

bool RateUsManager::DisplayRateUsPannel() {
    // The day check comes first, so levels finished before that day are not counted at all. From
    // there the count is stored on each call: with a threshold of 3, the first two calls store 1
    // and 2 and return false, and the third shows the panel and stores 0.
    if (StaticVariables::daysPassed < StaticVariables::displayDate_Counter) return false;
    PrefStore& store = engine().prefs();
    ++_levelCompleteCounter;
    store.SetInt(kCounterKey, _levelCompleteCounter);
    if (_levelCompleteCounter < _levelCompleteDisplayCounter) {
        SetActive(_rateUsPannel, false);
        return false;
    }
    SetActive(_rateUsPannel, true);
    _levelCompleteCounter = 0;
    store.SetInt(kCounterKey, 0);
    return true;
}

void RateUsManager::CloseButton_RateUs() {
    SetActive(_rateUsPannel, false);
}

void RateUsManager::RateButton_RateUs() {
    CloseButton_RateUs();
    if (RatePageHandler* page = RatePageHandler::Instance) page->Open();
}

}  // namespace sw::game
