/*
 * Shows the menu's promotion page: a picture, a close button that appears late, and a click that
 * leads to the store. AdManager holds the picture, target package and feed index that
 * FirebaseController fills in, and opens the page through a static hook installed here. The
 * picture and the page may come in either order, so ShowImage is called on creation, on opening
 * and when a download lands.
 */
#include "game/services/menu_ad_page_handler.hpp"

#include "game/services/ad_manager.hpp"
#include "game/services/firebase_controller.hpp"
#include "game/services/link_opener.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/tween/messages.hpp"
#include "platform/tween/tween_engine.hpp"
#include "platform/ui/image.hpp"

namespace sw::game {

MenuAdPageHandler* MenuAdPageHandler::instance = nullptr;

SW_REGISTER_COMPONENT(MenuAdPageHandler) {
    t.Field("MenuAdImgNew", &MenuAdPageHandler::MenuAdImgNew)
        .Field("CloseBtn", &MenuAdPageHandler::CloseBtn)
        .Field("MainObj", &MenuAdPageHandler::MainObj);

    RegisterMessage("Open", &MenuAdPageHandler::Open);
    RegisterMessage("Close", &MenuAdPageHandler::Close);
    RegisterMessage("MenuAdClick", &MenuAdPageHandler::MenuAdClick);
    RegisterMessage("EnableCloseBtn", &MenuAdPageHandler::EnableCloseBtn);
}

void MenuAdPageHandler::OnCreate() {
    instance = this;
    if (GameObject* main = MainObj.Get()) main->SetActive(false);
    Ref<MenuAdPageHandler> self(this);
    // The hook is static and can outlive this page, so it holds a Ref and does nothing once the
    // page is gone.
    AdManager::OpenMenuAdPage = [self] {
        if (MenuAdPageHandler* page = self.Get()) page->Open();
    };
    // The picture may have arrived while another scene was up.
    if (AdManager* ads = AdManager::Instance; ads && ads->MenuAdTexture)
        ShowImage(ads->MenuAdTexture);
}

void MenuAdPageHandler::OnDestroy() {
    // If a newer page has taken over, the hook is that page's too, and clearing it here would
    // leave the newer page unreachable.
    if (instance != this) return;
    instance = nullptr;
    AdManager::OpenMenuAdPage = nullptr;
}

void MenuAdPageHandler::ShowImage(const std::shared_ptr<Texture>& texture) {
    if (Image* image = MenuAdImgNew.Get()) image->texture = texture;
}

void MenuAdPageHandler::Open() {
    if (GameObject* main = MainObj.Get()) main->SetActive(true);
    AdManager* ads = AdManager::Instance;
    if (ads) {
        ShowImage(ads->MenuAdTexture);
        // The next run's menu ad is the entry after this one.
        engine().prefs().SetInt("CurrentMenuAdIndex", ads->CurrentMenuAdIndex);
    }
    if (GameObject* close = CloseBtn.Get()) {
        // A tween left from an earlier opening would keep writing the scale and bring the button
        // back early, so it is stopped before the scale is set to zero.
        TweenEngine::For(engine()).Stop(*close);
        close->transform().localScale(glm::vec3(0.0f));
    }
    Invoke("EnableCloseBtn", kCloseButtonAfter, [this] { EnableCloseBtn(); });
    if (ads) ads->IsMenuAdShown = true;
}

void MenuAdPageHandler::EnableCloseBtn() {
    GameObject* close = CloseBtn.Get();
    // The button is optional, and this runs from a timer, so it is looked up afresh.
    if (!close) return;
    // A scale-from tween: its start (nothing across) holds from now, through the delay,
    // and it springs out to full size over the last 0.4 s.
    close->transform().localScale(glm::vec3(0.0f, 0.0f, 1.0f));
    TweenEngine::For(engine()).ScaleTo(*close, {.xyz = glm::vec3(1.0f),
                                                .time = kCloseButtonGrow,
                                                .delay = kCloseButtonDelay,
                                                .ease = Ease::Spring});
}

void MenuAdPageHandler::Close() {
    if (GameObject* main = MainObj.Get()) main->SetActive(false);
}

// With no package the click opens nothing, but the page still closes and the event is still sent.
// OpenLink turns the market address into the store's web page.
void MenuAdPageHandler::MenuAdClick() {
    const std::string package = AdManager::Instance ? AdManager::Instance->MenuAdLinkTo : "";
    if (!package.empty()) OpenLink(engine(), "market://details?id=" + package);
    Close();
    if (FirebaseController* analytics = FirebaseController::Instance)
        analytics->LogFirebaseEvent("MenuAd_Click", "", "");
}

}  // namespace sw::game
