/*
 * Connects button messages to rewarded videos, the paid revive, links, sharing and play services.
 * A video button passes its type to AdManager with a callback, and once a rewarded video closes,
 * onrewardthis pays by that type through whichever scene object owns the reward. The revive
 * instead takes coins directly from the shared balance in StaticVariables. Scene objects and
 * services are looked up at the moment of use and tested for null, so a button whose partner is
 * absent does nothing or only logs.
 */
#include "game/services/btn_act_ads_related.hpp"

#include <stdexcept>

#include "game/menus/daily_bonus_manager.hpp"
#include "game/menus/menu_ui_manager.hpp"
#include "game/menus/native_share_handler.hpp"
#include "game/play/coins_manger.hpp"
#include "game/play/game_manager.hpp"
#include "game/play/in_game_ui_handler.hpp"
#include "game/services/ad_manager.hpp"
#include "game/services/firebase_controller.hpp"
#include "game/services/link_opener.hpp"
#include "game/services/maker_links.hpp"
#include "game/services/play_services_handler.hpp"
#include "game/state/coin_balance.hpp"
#include "game/state/static_variables.hpp"
#include "game/track/rampsrestart.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/device/device.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/tween/messages.hpp"

namespace sw::game {

BtnAct_AdsRelated* BtnAct_AdsRelated::myScript = nullptr;

SW_REGISTER_COMPONENT(BtnAct_AdsRelated) {
    t.Field("_insufficientCoins", &BtnAct_AdsRelated::_insufficientCoins)
        .Field("_extra2xButton", &BtnAct_AdsRelated::_extra2xButton)
        .Field("appUrl", &BtnAct_AdsRelated::appUrl);
    RegisterMessage("ReviveWith500Coins", &BtnAct_AdsRelated::ReviveWith500Coins);
    RegisterMessage("OK", &BtnAct_AdsRelated::OK);
    // This message arrives with text, so it is bound to the parsing wrapper and not to the method
    // of the same name, which takes a number.
    RegisterMessage("BtnAct_CallRewardVideo", &BtnAct_AdsRelated::CallRewardVideoText);
    RegisterMessage("BtnAct_MoreGames", &BtnAct_AdsRelated::BtnAct_MoreGames);
    RegisterMessage("Call_FbLike", &BtnAct_AdsRelated::Call_FbLike);
    RegisterMessage("Call_InstaFollow", &BtnAct_AdsRelated::Call_InstaFollow);
    RegisterMessage("Call_TwitterFollow", &BtnAct_AdsRelated::Call_TwitterFollow);
    RegisterMessage("Call_YoutubeSubscribe", &BtnAct_AdsRelated::Call_YoutubeSubscribe);
    RegisterMessage("Call_Policy", &BtnAct_AdsRelated::Call_Policy);
    RegisterMessage("Call_terms", &BtnAct_AdsRelated::Call_terms);
    RegisterMessage("Call_RateGame", &BtnAct_AdsRelated::Call_RateGame);
    RegisterMessage("NativeShareLink", &BtnAct_AdsRelated::NativeShareLink);
    RegisterMessage("Call_FBShareGame", &BtnAct_AdsRelated::Call_FBShareGame);
    RegisterMessage("Call_NativeShareGameScore", &BtnAct_AdsRelated::Call_NativeShareGameScore);
    RegisterMessage("Call_NativeShare", &BtnAct_AdsRelated::Call_NativeShare);
    RegisterMessage("BtnAct_SignIn", &BtnAct_AdsRelated::BtnAct_SignIn);
    RegisterMessage("BtnAct_Ach", &BtnAct_AdsRelated::BtnAct_Ach);
}

namespace {

// The defaults are static because a reference to them leaves the function; a local object would be
// gone by the time the caller reads it.
const MakerLinks& Links(Engine& engine) {
    static const MakerLinks defaults;
    const MakerLinks* links = engine.Service<MakerLinks>();
    return links ? *links : defaults;
}

// Tags the event with the level selected at the time of payment, so level 7 is reported as
// Level_7. Without analytics the reward is still paid, just not logged.
void LogReward(const std::string& event) {
    if (FirebaseController* analytics = FirebaseController::Instance) {
        analytics->LogFirebaseEvent(event, "OnrewardSuccess",
                                    "Level_" + std::to_string(StaticVariables::_iSelectedLevel()));
    }
}

}  // namespace

void BtnAct_AdsRelated::OnCreate() {
    myScript = this;
}

void BtnAct_AdsRelated::OnStart() {
    RefreshExtra2x();
}

// Refreshes the copied value only; showing or hiding the button is left to RefreshExtra2x.
void BtnAct_AdsRelated::OnUpdate() {
    _extra2xbool = StaticVariables::_extra2x;
}

void BtnAct_AdsRelated::RefreshExtra2x() {
    _extra2xbool = StaticVariables::_extra2x;
    // Only the value 1 shows the button; 0 or any other number hides it. A scene without the
    // button still gets the copied value.
    if (GameObject* button = _extra2xButton.Get()) button->SetActive(_extra2xbool == 1);
}

void BtnAct_AdsRelated::OnDestroy() {
    // A newer instance may already have taken the pointer, for example during a scene change, and
    // must keep it.
    if (myScript == this) myScript = nullptr;
    _insufficientCoins.Reset();
    _extra2xButton.Reset();
}

// Only starts the request; nothing is paid here. Without a scheduler the press has no effect, and
// the payment waits for the callback.
void BtnAct_AdsRelated::BtnAct_CallRewardVideo(int _videoType) {
    AdManager* scheduler = AdManager::Instance;
    if (!scheduler) return;
    // The button may be gone (its scene unloaded) by the time a video closes.
    Ref<BtnAct_AdsRelated> self(this);
    // The type is captured by value, because the video closes long after this call has returned. A
    // video closed without its reward pays nothing.
    scheduler->ShowRewardVideoWithCallback([self, _videoType](bool rewarded) {
        if (!rewarded) return;
        if (BtnAct_AdsRelated* buttons = self.Get()) buttons->onrewardthis(_videoType);
    });
}

void BtnAct_AdsRelated::CallRewardVideoText(const std::string& videoType) {
    try {
        // std::stoi throws both for text without a leading number and for a number too large for
        // int; either ends in the log line below. Text such as "6x" is read as 6.
        BtnAct_CallRewardVideo(std::stoi(videoType));
    } catch (const std::exception&) {
        Log::Error("rewarded-video button: video type \"" + videoType + "\" is not a number");
    }
}

// Pays the reward for one video type. Types 0 and 8 add 500 coins in the menu, 2 resumes the run,
// 6 pays the level-complete bonus and 7 the daily bonus. If the object that pays is missing, the
// reward is dropped and not kept for later.
void BtnAct_AdsRelated::onrewardthis(int _videoType) {
    switch (_videoType) {
        case 0:
        case 8: {
            // Menu rewards: paid through the main menu's coin counter, which only the
            // menu scene has.
            MenuUIManager* menu = MenuUIManager::Instance;
            // Leaves before the preferences are written, so the day's claim is not used up when no
            // coins could be paid.
            if (!menu) break;
            menu->UpdateScore(500);
            // Type 8 pays the same 500 coins but leaves the daily claim untouched and logs no
            // event.
            if (_videoType == 0) {
                // The daily bonus counts this video as the day's claim.
                PrefStore& prefs = engine().prefs();
                prefs.SetString("BonusTakenB", "true");
                // The time is saved as decimal text in milliseconds, so code reading this key has
                // to parse it back from a string.
                prefs.SetString("LastDayTimeA", std::to_string(engine().localClock().Now().millis));
                LogReward("Added500C");
            }
            break;
        }
        case 2:
            if (GameManager* manager = GameManager::Instance) manager->Call_ResumeGameplay();
            break;
        case 6:
            if (InGameUIHandler* hud = InGameUIHandler::Instance) {
                hud->Success_2XLCCoins();
                // Logged only inside the hud test, so the event stands for a bonus that was
                // actually handed over.
                LogReward("Success_2XLCCoins");
            }
            break;
        case 7:
            // The daily bonus's doubled claim; nothing while no daily bonus page exists.
            if (DailyBonusManager* bonus = DailyBonusManager::myScript) {
                bonus->VideoSuccess2XDailyBonus();
            } else {
                Log::Info("rewarded video 7: no daily bonus in this scene; nothing paid");
            }
            break;
        default:
            break;
    }
}

// Checks first and charges last: too few coins opens the notice, a missing level manager only
// logs, and in both cases the balance stays as it was.
void BtnAct_AdsRelated::ReviveWith500Coins() {
    const int balance = StaticVariables::_iTotalCoins();
    // The comparison is strict, so a balance of exactly kReviveCost is enough and leaves 0.
    if (balance < InGameUIHandler::kReviveCost) {
        if (GameObject* notice = _insufficientCoins.Get()) notice->SetActive(true);
        return;
    }
    GameManager* manager = GameManager::Instance;
    // Charging with no run to revive would take the coins for nothing.
    if (!manager) {
        Log::Warning("revive for coins: no level manager in this scene; nothing charged");
        return;
    }
    // The charge is a negative addition through CoinBalance, based on the balance read at the top;
    // nothing in between changes it.
    StaticVariables::_iTotalCoins(CoinBalance::Add(balance, -InGameUIHandler::kReviveCost));
    manager->Call_ResumeGameplay();
    if (CoinsManger* counter = CoinsManger::manager) {
        // The counter holds its own total beside the shared balance, so the same cost is taken
        // from both; otherwise the two would drift apart after a revive.
        counter->TotalCoins = CoinBalance::Add(counter->TotalCoins, -InGameUIHandler::kReviveCost);
        counter->ShowTotal();
    }
    // The restart object is optional: a level without one is still revived.
    if (Rampsrestart* restart = manager->obstaclesRestart.Get()) restart->Restart();
    manager->Call_ResumeGameplay();
}

void BtnAct_AdsRelated::OK() {
    if (GameObject* notice = _insufficientCoins.Get()) notice->SetActive(false);
}

// Appends the identifier as the first query parameter, so an identifier abc ends the address in
// ?id=abc. The configured storeDetails must therefore not carry a query of its own.
std::string BtnAct_AdsRelated::StoreDetailsUrl() const {
    Engine& e = engine();
    return Links(e).storeDetails + "?id=" + DeviceOf(e).appIdentifier;
}

// Opens the same page as AdManager::ShowMoreGames, but needs no scheduler to do it.
void BtnAct_AdsRelated::BtnAct_MoreGames() {
    OpenLink(engine(), Links(engine()).developerPage);
}
// Like the other link buttons below, this reads the links at the press, so a MakerLinks service
// installed after this component was created is still used.
void BtnAct_AdsRelated::Call_FbLike() {
    OpenLink(engine(), Links(engine()).facebookPage);
}
void BtnAct_AdsRelated::Call_InstaFollow() {
    OpenLink(engine(), Links(engine()).instagramProfile);
}
void BtnAct_AdsRelated::Call_TwitterFollow() {
    OpenLink(engine(), Links(engine()).twitterProfile);
}
void BtnAct_AdsRelated::Call_YoutubeSubscribe() {
    OpenLink(engine(), Links(engine()).youtubeChannel);
}
void BtnAct_AdsRelated::Call_Policy() {
    OpenLink(engine(), Links(engine()).privacyPolicy);
}
void BtnAct_AdsRelated::Call_terms() {
    OpenLink(engine(), Links(engine()).termsOfUse);
}
void BtnAct_AdsRelated::Call_RateGame() {
    OpenLink(engine(), StoreDetailsUrl());
}

// Overwrites appUrl on each call, so a value set through the registered field lasts only until the
// first share press.
void BtnAct_AdsRelated::NativeShareLink() {
    appUrl = StoreDetailsUrl();
    if (FirebaseController* analytics = FirebaseController::Instance)
        analytics->LogFirebaseEvent("NativeShare", "Success", "");
}

void BtnAct_AdsRelated::Call_FBShareGame() {
    NativeShareLink();
}
void BtnAct_AdsRelated::Call_NativeShareGameScore() {
    NativeShareLink();
}

// Hands over to the share handler's own NativeShareLink, which is a different method from the one
// of that name in this class; appUrl is not touched here.
void BtnAct_AdsRelated::Call_NativeShare() {
    if (NativeShareHandler* share = NativeShareHandler::Instance) {
        share->NativeShareLink();
        return;
    }
    Log::Info("share: no share handler in this scene; nothing shared");
}

// Uses the same entry point that the scheduler calls whenever the menu page is reported.
void BtnAct_AdsRelated::BtnAct_SignIn() {
    if (PlayServicesHandler* services = PlayServicesHandler::instance) services->CheckAutoSignIn();
}

// Goes through the scheduler, which forwards to play services, so both have to exist for the press
// to do anything.
void BtnAct_AdsRelated::BtnAct_Ach() {
    if (AdManager* scheduler = AdManager::Instance) scheduler->ShowAchievements();
}

}  // namespace sw::game
