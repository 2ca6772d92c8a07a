/*
 * Runs the sample menu and its coin counter. OnStart shows the stored count and opens the page;
 * play closes it and hands over to the level list, which can reopen it through `Instance`. A
 * rewarded video adds coins in a callback that runs when the ad manager reports the result, and
 * both the stored value and the label are updated there. The remaining buttons pass straight to
 * the ad manager or write a log line.
 */
#include "game/samples/menu_sample.hpp"

#include "game/samples/level_selection_sample.hpp"
#include "game/services/ad_manager.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/tween/messages.hpp"
#include "platform/ui/text.hpp"

namespace sw::game {

MenuSample* MenuSample::Instance = nullptr;

SW_REGISTER_COMPONENT(MenuSample) {
    t.Field("page", &MenuSample::page).Field("CoinsTxt", &MenuSample::CoinsTxt);
    RegisterMessage("PlayClick", &MenuSample::PlayClick);
    RegisterMessage("GetReward", &MenuSample::GetReward);
    RegisterMessage("ShowLB", &MenuSample::ShowLB);
    RegisterMessage("ShowAch", &MenuSample::ShowAch);
    RegisterMessage("RequestAdmobInterstitial", &MenuSample::RequestAdmobInterstitial);
    RegisterMessage("ShowAdmobInterstitial", &MenuSample::ShowAdmobInterstitial);
    RegisterMessage("RequestAdmobRewarded", &MenuSample::RequestAdmobRewarded);
    RegisterMessage("ShowAdmobRewarded", &MenuSample::ShowAdmobRewarded);
    RegisterMessage("ThrowUncaughtException", &MenuSample::ThrowUncaughtException);
}

void MenuSample::OnCreate() {
    Instance = this;
}

void MenuSample::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MenuSample::OnStart() {
    // With nothing stored yet the counter reads 100; that default is only shown, not written back.
    ShowCoins(engine().prefs().GetInt(kCoinsKey, kStartCoins));
    Open();
}

void MenuSample::Open() {
    if (AdManager* ads = AdManager::Instance) ads->RunActions(PageType::Menu, 1, 0);
    Show();
}

void MenuSample::PlayClick() {
    Close();
    if (AdManager* ads = AdManager::Instance) ads->RunActions(Actiontype::Menu_Play, 1, 0);
    if (LevelSelectionSample* list = LevelSelectionSample::Instance) list->Open();
}

void MenuSample::GetReward() {
    AdManager* ads = AdManager::Instance;
    if (!ads) return;
    // The video may close after the scene has gone.
    Ref<MenuSample> self(this);
    ads->ShowRewardVideoWithCallback([self](bool rewarded) {
        MenuSample* menu = self.Get();
        // Nothing is paid when the video gave no reward or when the menu no longer exists, since
        // the store is reached through the menu's engine.
        if (!rewarded || !menu) return;
        PrefStore& prefs = menu->engine().prefs();
        // Read when the result arrives, not when the button was pressed, so a change made
        // meanwhile is kept. A first reward gives 100 + 1000 = 1100, the next one 2100.
        const int coins = prefs.GetInt(kCoinsKey, kStartCoins) + 1000;
        prefs.SetInt(kCoinsKey, coins);
        menu->ShowCoins(coins);
    });
}

void MenuSample::ShowCoins(int coins) {
    // Changes only the label; a caller that alters the count must store it itself, as GetReward
    // does.
    if (Text* text = CoinsTxt.Get()) text->text = "Coins:" + std::to_string(coins);
}

void MenuSample::ShowLB() {
    if (AdManager* ads = AdManager::Instance) ads->ShowLeaderBoards();
}

void MenuSample::ShowAch() {
    if (AdManager* ads = AdManager::Instance) ads->ShowAchievements();
}

// Buttons of networks this build does not serve: they only say they were pressed.
void MenuSample::RequestAdmobInterstitial() {
    Log::Info("sample: RequestAdmobInterstitial");
}
void MenuSample::ShowAdmobInterstitial() {
    Log::Info("sample: ShowAdmobInterstitial");
}
void MenuSample::RequestAdmobRewarded() {
    Log::Info("sample: RequestAdmobRewarded");
}
void MenuSample::ShowAdmobRewarded() {
    Log::Info("sample: ShowAdmobRewarded");
}
void MenuSample::ThrowUncaughtException() {
    Log::Info("sample: ThrowUncaughtException");
}

}  // namespace sw::game
