/*
 * Shows one of three exit page layouts and turns back-key presses into opening or closing it. Each
 * opening picks the layout anew from the network state, the downloaded images and the game's
 * orientation, and every change of layout starts by hiding all three. `IsExitPageOpened` is the
 * state that the key handling relies on, so Open and Close must keep it in step with what is
 * visible. Tile clicks arrive as text, are parsed, and end in a store link.
 */
#include "game/menus/exit_page_handler.hpp"

#include <charconv>

#include "game/services/ad_manager.hpp"
#include "game/services/firebase_controller.hpp"
#include "game/services/link_opener.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/services/host_activity.hpp"
#include "platform/tween/messages.hpp"
#include "platform/ui/focus_scope.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/ui_focus.hpp"

namespace sw::game {

ExitPageHandler* ExitPageHandler::Instance = nullptr;

SW_REGISTER_COMPONENT(ExitPageHandler) {
    t.Field("ExitPage_LandScape", &ExitPageHandler::ExitPage_LandScape)
        .Field("ExitPage_Portrait", &ExitPageHandler::ExitPage_Portrait)
        .Field("ExitPage_NoAd", &ExitPageHandler::ExitPage_NoAd)
        .Field("ExitAdImg_Landscape", &ExitPageHandler::ExitAdImg_Landscape)
        .Field("ExitAdImg_Portrait", &ExitPageHandler::ExitAdImg_Portrait)
        .Field("BackKeyScope", &ExitPageHandler::BackKeyScope);
    RegisterMessage("Open", &ExitPageHandler::Open);
    RegisterMessage("Close", &ExitPageHandler::Close);
    RegisterMessage("NoClick", &ExitPageHandler::NoClick);
    RegisterMessage("YesClick", &ExitPageHandler::YesClick);
    // ExitAdClick is overloaded, so the message is bound to the text version, which chooses
    // between the two.
    RegisterMessage("ExitAdClick", &ExitPageHandler::ExitAdClickText);
}

namespace {

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

void ExitPageHandler::OnCreate() {
    Instance = this;
    HideVariants();
    IsExitPageOpened = false;
}

void ExitPageHandler::OnDestroy() {
    // OnCreate takes over `Instance` unconditionally, so an older page destroyed after a newer one
    // was created must leave the pointer alone.
    if (Instance == this) Instance = nullptr;
    ExitAdImg_Landscape.clear();
    ExitAdImg_Portrait.clear();
    BackKeyScope.Reset();
}

bool ExitPageHandler::BackKeyIsOurs() const {
    // An open page claims the key whatever scope is active, so the player can always close it
    // again. The scope matters only for opening.
    if (IsExitPageOpened || !BackKeyScope.Get()) return true;
    return UiFocus::For(engine()).ActiveScope() == BackKeyScope.Get();
}

void ExitPageHandler::OnUpdate() {
    Input& input = Input::For(engine());
    // A press that belongs to another page is left unconsumed here, so its owner can still handle
    // it.
    if (!input.backPressed() || !BackKeyIsOurs()) return;
    input.Consume(Key::Back);
    if (IsExitPageOpened) {
        Close();
    } else {
        Open();
    }
}

bool ExitPageHandler::IsExitAdsAvailable() const {
    const AdManager* ads = AdManager::Instance;
    return ads && !ads->ExitAdTextureList.empty();
}

void ExitPageHandler::HideVariants() {
    SetActive(ExitPage_LandScape, false);
    SetActive(ExitPage_Portrait, false);
    SetActive(ExitPage_NoAd, false);
}

void ExitPageHandler::Open() {
    HideVariants();
    AdManager* ads = AdManager::Instance;
    Ref<GameObject> chosen = ExitPage_NoAd;
    // The advert layouts need both a connection and at least one image; if either is missing, the
    // choice stays on the page without adverts.
    if (ads && ads->isWifi_OR_Data_Availble() && IsExitAdsAvailable()) {
        const bool landscape = ads->IsLandScapeGame;
        chosen = landscape ? ExitPage_LandScape : ExitPage_Portrait;
        const std::vector<Ref<Image>>& slots = landscape ? ExitAdImg_Landscape : ExitAdImg_Portrait;
        // All slots are hidden first, so a tile filled at an earlier opening does not linger when
        // fewer images are available now.
        for (const Ref<Image>& slot : slots) {
            if (Image* image = slot.Get()) image->gameObject().SetActive(false);
        }
        // More images than slots: the extra images wait; more slots: the extra stay hidden.
        for (std::size_t i = 0; i < ads->ExitAdTextureList.size() && i < slots.size(); ++i) {
            Image* image = slots[i].Get();
            // Slot i takes only image i. With three images of which the second is null, slots 0
            // and 2 show and slot 1 stays hidden; nothing moves up, so tile positions keep their
            // meaning.
            if (!image || !ads->ExitAdTextureList[i]) continue;
            image->texture = ads->ExitAdTextureList[i];
            image->gameObject().SetActive(true);
        }
    }
    SetActive(chosen, true);
    IsExitPageOpened = true;
    // This component's own object is switched on as well. Close hides only the layouts and leaves
    // this object active, so OnUpdate can go on watching the back key.
    gameObject().SetActive(true);
}

void ExitPageHandler::Close() {
    HideVariants();
    IsExitPageOpened = false;
}

void ExitPageHandler::NoClick() {
    Close();
}

void ExitPageHandler::YesClick() {
    HostActivity* activity = engine().Service<HostActivity>();
    // Without the service the game cannot quit: a warning is logged and the page stays open.
    if (!activity) {
        Log::Warning("exit: this device offers no way to quit from the game");
        return;
    }
    // The player asked to leave: a refusal to go to the background must not keep them in.
    if (!activity->moveTaskToBack(true))
        Log::Warning("exit: the game could not be moved to the background; quitting anyway");
    activity->finish();
}

void ExitPageHandler::ExitAdClick() {
    Close();
}

void ExitPageHandler::ExitAdClick(int Index) {
    const AdManager* ads = AdManager::Instance;
    // The index is checked against the list of links, not the list of images, because the link is
    // what gets read. A refused index opens nothing and logs no click event.
    if (!ads || Index < 0 || Index >= static_cast<int>(ads->ExitAdLinkToList.size())) {
        Log::Warning("exit: no cross-promotion tile " + std::to_string(Index) + " to open");
        return;
    }
    OpenLink(engine(),
             "market://details?id=" + ads->ExitAdLinkToList[static_cast<std::size_t>(Index)]);
    if (FirebaseController* analytics = FirebaseController::Instance)
        analytics->LogFirebaseEvent("ExitAd_Click", "", "");
}

void ExitPageHandler::ExitAdClickText(const std::string& Index) {
    if (Index.empty()) {
        ExitAdClick();
        return;
    }
    int index = 0;
    // The whole text must be a number: "2" gives 2, while "2a", " 2" and a value too large for int
    // are refused. "-1" does parse and is turned away by the range check in ExitAdClick.
    const auto [end, error] = std::from_chars(Index.data(), Index.data() + Index.size(), index);
    if (error != std::errc() || end != Index.data() + Index.size()) {
        Log::Error("ExitPageHandler.ExitAdClick: \"" + Index + "\" is no tile index");
        return;
    }
    ExitAdClick(index);
}

}  // namespace sw::game
