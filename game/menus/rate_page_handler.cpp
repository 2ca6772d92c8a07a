/*
 * Runs a star-rating page: it opens with a dropping panel, takes a star count and then offers one
 * of two buttons. OnCreate hides the page and gives the ad scheduler a callback that ends in Open;
 * other code gets there through Instance. StarClick decides which button is offered, and RateClick
 * and ThankYouClick both record the answer and end in Close.
 */
#include "game/menus/rate_page_handler.hpp"

#include <charconv>

#include "game/services/ad_manager.hpp"
#include "game/services/link_opener.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/device/device.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/tween/messages.hpp"
#include "platform/tween/tween_engine.hpp"

namespace sw::game {

RatePageHandler* RatePageHandler::Instance = nullptr;

SW_REGISTER_COMPONENT(RatePageHandler) {
    t.Field("MainObj", &RatePageHandler::MainObj)
        .Field("PopUp", &RatePageHandler::PopUp)
        .Field("FillStars", &RatePageHandler::FillStars)
        .Field("RateBtn", &RatePageHandler::RateBtn)
        .Field("ThankYouBtn", &RatePageHandler::ThankYouBtn);
    RegisterMessage("Open", &RatePageHandler::Open);
    RegisterMessage("Close", &RatePageHandler::Close);
    RegisterMessage("StarClick", &RatePageHandler::StarClickText);
    RegisterMessage("RateClick", &RatePageHandler::RateClick);
    RegisterMessage("ThankYouClick", &RatePageHandler::ThankYouClick);
}

namespace {

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

void RatePageHandler::OnCreate() {
    Instance = this;
    SetActive(MainObj, false);
    Ref<RatePageHandler> self(this);
    // The callback holds a Ref instead of a raw pointer and asks it at each call, so a call after
    // the page is gone does nothing.
    AdManager::OpenRatePage = [self] {
        if (RatePageHandler* page = self.Get()) page->Open();
    };
}

void RatePageHandler::OnDestroy() {
    // A page that a newer one has replaced leaves Instance and the callback alone, as both now
    // belong to the newer page.
    if (Instance != this) return;
    Instance = nullptr;
    AdManager::OpenRatePage = nullptr;
}

void RatePageHandler::Open() {
    SetActive(MainObj, true);
    GameObject* panel = PopUp.Get();
    if (!panel) return;
    TweenEngine& tweens = TweenEngine::For(engine());
    // A reopening may come in the middle of an earlier drop. Stopping that tween and putting the
    // panel back at zero makes each drop start alike.
    tweens.Stop(*panel);
    panel->transform().localPosition(glm::vec3(0.0f));
    tweens.MoveFrom(*panel,
                    {.y = kDropHeight, .time = kDropSeconds, .ease = Ease::Spring, .local = true});
}

void RatePageHandler::Close() {
    SetActive(MainObj, false);
}

void RatePageHandler::StarClick(int StarCount) {
    SetActive(RateBtn, false);
    SetActive(ThankYouBtn, false);
    // Stars already filled stay filled: a lower star after a higher one changes the offer only.
    const int count = std::min<int>(std::max(StarCount, 0), static_cast<int>(FillStars.size()));
    for (int i = 0; i < count; ++i) SetActive(FillStars[static_cast<std::size_t>(i)], true);
    // The choice uses the raw count, not the clamped one: 4 brings up RateBtn, 3 or a negative
    // number ThankYouBtn.
    SetActive(StarCount >= 4 ? RateBtn : ThankYouBtn, true);
}

void RatePageHandler::StarClickText(const std::string& StarCount) {
    int stars = 0;
    const auto [end, error] =
        std::from_chars(StarCount.data(), StarCount.data() + StarCount.size(), stars);
    // Both checks are needed: "x" sets the error, while "4x" parses as 4 but stops before the end.
    if (error != std::errc() || end != StarCount.data() + StarCount.size()) {
        Log::Error("RatePageHandler.StarClick: \"" + StarCount + "\" is no number of stars");
        return;
    }
    StarClick(stars);
}

void RatePageHandler::RateClick() {
    Engine& e = engine();
    e.prefs().SetString("IsRated", "true");
    OpenLink(e, "market://details?id=" + DeviceOf(e).appIdentifier);
    Close();
}

void RatePageHandler::ThankYouClick() {
    engine().prefs().SetString("IsRated", "true");
    Close();
}

}  // namespace sw::game
