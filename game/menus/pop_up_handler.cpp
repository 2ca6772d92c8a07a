/*
 * Runs the reward pop-ups through one shared pair of steps: Open darkens the backdrop and grows a
 * pop-up, Close clears the backdrop, shrinks the pop-up and then switches it off. Button messages
 * lead to the In and Out methods, while the watch-video buttons go through WatchThen, which calls
 * a success method once the video has been rewarded. Those methods pay coins or pass the reward
 * on, then close their offer where this class owns that step. A stored key marks the welcome bonus
 * as collected and turns later welcome requests into a daily bonus check.
 */
#include "game/menus/pop_up_handler.hpp"

#include "game/menus/daily_bonus_manager.hpp"
#include "game/menus/menu_ui_manager.hpp"
#include "game/play/in_game_ui_handler.hpp"
#include "game/services/ad_manager.hpp"
#include "game/state/static_variables.hpp"
#include "game/ui/alpha_script.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/device/device.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/tween/messages.hpp"
#include "platform/tween/tween_engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace sw::game {
namespace {

using SV = StaticVariables;
// Shared by myScript and the life cycle methods below; it reads as null once its handler is gone,
// which makes myScript search again.
Ref<PopUpHandler> found;

void SetPressable(GameObject* object, bool pressable) {
    // An unset reference or an object without a Button is passed over, so callers need not test
    // for either.
    if (!object) return;
    if (Button* button = object->GetComponent<Button>()) button->interactable = pressable;
}

}  // namespace

const std::string PopUpHandler::Is_WelComeRewardTaken = "Is_WelComeRewardTakenA";

SW_REGISTER_COMPONENT(PopUpHandler) {
    t.Field("openWelcomeOnStart", &PopUpHandler::openWelcomeOnStart)
        .Field("PopUp_AlphaBG", &PopUpHandler::PopUp_AlphaBG)
        .Field("PopUp_WelComeReward", &PopUpHandler::PopUp_WelComeReward)
        .Field("Text_Welcome", &PopUpHandler::Text_Welcome)
        .Field("PopUp_WelComeReward2", &PopUpHandler::PopUp_WelComeReward2)
        .Field("Text_WelCome2x", &PopUpHandler::Text_WelCome2x)
        .Field("Btn_WC2XClose", &PopUpHandler::Btn_WC2XClose)
        .Field("PopUp_2XLCReward", &PopUpHandler::PopUp_2XLCReward)
        .Field("Btn_2XLCRewardClose", &PopUpHandler::Btn_2XLCRewardClose)
        .Field("PopUp_2XDailyBonus", &PopUpHandler::PopUp_2XDailyBonus)
        .Field("Btn_2XDailyBonusClose", &PopUpHandler::Btn_2XDailyBonusClose);

    RegisterMessage("PopUpWelcome_In", &PopUpHandler::PopUpWelcome_In);
    RegisterMessage("BtnAct_WelComeRewardCollect", &PopUpHandler::BtnAct_WelComeRewardCollect);
    RegisterMessage("PopUpWelcome_Out", &PopUpHandler::PopUpWelcome_Out);
    RegisterMessage("PopUpWelcome2_In", &PopUpHandler::PopUpWelcome2_In);
    RegisterMessage("PopUpWelcome2_Out", &PopUpHandler::PopUpWelcome2_Out);
    RegisterMessage("DoubleRewardSuccess2XWC", &PopUpHandler::DoubleRewardSuccess2XWC);
    RegisterMessage("PopUp2XLCReward_In", &PopUpHandler::PopUp2XLCReward_In);
    RegisterMessage("PopUp2XLCReward_Out", &PopUpHandler::PopUp2XLCReward_Out);
    RegisterMessage("VideoSuccess2XLCReward", &PopUpHandler::VideoSuccess2XLCReward);
    RegisterMessage("BtnAct_2XLCRewardCollect", &PopUpHandler::BtnAct_2XLCRewardCollect);
    RegisterMessage("PopUp2XDailyBonus_In", &PopUpHandler::PopUp2XDailyBonus_In);
    RegisterMessage("PopUp2XDailyBonus_Out", &PopUpHandler::PopUp2XDailyBonus_Out);
    RegisterMessage("BtnAct_2XDailyBonusCollect", &PopUpHandler::BtnAct_2XDailyBonusCollect);
    RegisterMessage("BtnAct_WatchVideo2XWC", &PopUpHandler::BtnAct_WatchVideo2XWC);
    RegisterMessage("BtnAct_WatchVideo2XLC", &PopUpHandler::BtnAct_WatchVideo2XLC);
    RegisterMessage("BtnAct_WatchVideo2XDailyBonus", &PopUpHandler::BtnAct_WatchVideo2XDailyBonus);
}

PopUpHandler* PopUpHandler::myScript() {
    if (PopUpHandler* live = found.Get()) return live;
    // Without a running engine the result is null. A search that finds nothing stores an empty
    // reference, so the next call searches again.
    Engine* engine = Engine::Current();
    PopUpHandler* handler = engine ? engine->FindObjectOfType<PopUpHandler>(true) : nullptr;
    found = Ref<PopUpHandler>(handler);
    return handler;
}

std::string PopUpHandler::WelcomeText(const std::string& appName) {
    // The amount is written into the sentence, apart from `kWelcomeBonus`, so the two must be
    // changed together.
    return "Thank You for Downloading\n" + appName +
           "!\nPlease Collect your Welcome Bonus of 1000 !";
}

void PopUpHandler::OnCreate() {
    // Registers at creation, which spares myScript the search; with several handlers the last one
    // created is the one found.
    found = Ref<PopUpHandler>(this);
}

void PopUpHandler::OnStart() {
    if (Text* text = Text_Welcome.Get()) text->text = WelcomeText(DeviceOf(engine()).appName);
    if (Text* text = Text_WelCome2x.Get())
        text->text = "More Free Make it Double by Watching Video!!";
    // The key is tested here as well as in PopUpWelcome_In: once the bonus is collected, a scene
    // start does not run the daily bonus check that PopUpWelcome_In would fall through to.
    if (openWelcomeOnStart && !engine().prefs().HasKey(Is_WelComeRewardTaken)) PopUpWelcome_In();
}

void PopUpHandler::OnDestroy() {
    // A newer handler may already have registered itself, and its entry must survive this one's
    // end.
    if (found.Get() == this) found.Reset();
    for (Ref<GameObject>* r :
         {&PopUp_AlphaBG, &PopUp_WelComeReward, &PopUp_WelComeReward2, &Btn_WC2XClose,
          &PopUp_2XLCReward, &Btn_2XLCRewardClose, &PopUp_2XDailyBonus, &Btn_2XDailyBonusClose}) {
        r->Reset();
    }
    Text_Welcome.Reset();
    Text_WelCome2x.Reset();
}

void PopUpHandler::FadeBackdrop(float alpha, float time, bool keepOn) {
    // `keepOn` is true when opening and false when closing. One backdrop serves all the pop-ups,
    // so where one follows another, the old one must be closed before the new one opens, or the
    // last fade requested would be the one to 0.
    AlphaScript::AlphFade(PopUp_AlphaBG.Get(), alpha, time, 0.0f, Ease::Linear, keepOn);
}

// Grows `popUp` from whatever scale it has now, which after a finished Close is zero. An empty
// `closeButton` means there is no delayed button to prepare, as with the welcome pop-up.
void PopUpHandler::Open(const Ref<GameObject>& popUp, const Ref<GameObject>& closeButton) {
    TweenEngine& tweens = TweenEngine::For(engine());
    FadeBackdrop(kBackdropAlpha, kBackdropInTime, true);
    if (GameObject* o = popUp.Get()) {
        o->SetActive(true);
        // Ends a shrink that Close may still have running; its completion would otherwise switch
        // off the pop-up just opened.
        tweens.Stop(*o);
        tweens.ScaleTo(*o, {.xyz = glm::vec3(1.0f), .time = kOpenTime, .ease = Ease::Linear});
    }
    if (GameObject* close = closeButton.Get()) {
        // Out of reach until it has grown in, so the offer is seen before it can be closed.
        tweens.Stop(*close);
        // Back to zero on each opening, since the button was left at full size by the last one.
        // With a delay of 3 s and 0.25 s of growth it can be pressed about 3.25 s after opening.
        close->transform().localScale(glm::vec3(0.0f));
        SetPressable(close, false);
        // The completion runs seconds later, so it holds a reference it can test instead of a
        // pointer to a button that may be gone by then.
        Ref<GameObject> button = closeButton;
        tweens.ScaleTo(*close, {.xyz = glm::vec3(1.0f),
                                .time = kOpenTime,
                                .delay = kCloseButtonDelay,
                                .ease = Ease::Linear,
                                .onComplete = [button] { SetPressable(button.Get(), true); }});
    }
}

void PopUpHandler::Close(const Ref<GameObject>& popUp) {
    // The backdrop fades even when the pop-up's reference is empty, so a missing pop-up does not
    // leave the screen dark.
    FadeBackdrop(0.0f, kBackdropOutTime, false);
    GameObject* o = popUp.Get();
    if (!o) return;
    TweenEngine& tweens = TweenEngine::For(engine());
    // Stops a growth still under way, so two tweens do not pull the scale in opposite directions.
    tweens.Stop(*o);
    // Switched off once shrunk, so nothing of a closed pop-up takes a press or the focus.
    Ref<GameObject> target = popUp;
    tweens.ScaleTo(
        *o,
        {.xyz = glm::vec3(0.0f), .time = kCloseTime, .ease = Ease::Linear, .onComplete = [target] {
             if (GameObject* t = target.Get()) t->SetActive(false);
         }});
}

void PopUpHandler::PopUpWelcome_In() {
    // The key's presence decides, not its value. Without a DailyBonusManager in the scene the call
    // then does nothing.
    if (engine().prefs().HasKey(Is_WelComeRewardTaken)) {
        if (DailyBonusManager* bonus = DailyBonusManager::myScript) bonus->CheckDailyBonus();
        return;
    }
    Open(PopUp_WelComeReward, {});
}

void PopUpHandler::BtnAct_WelComeRewardCollect() {
    // Written before the pop-up closes, so from here on PopUpWelcome_In leads to the daily bonus
    // check.
    engine().prefs().SetString(Is_WelComeRewardTaken, "true");
    PopUpWelcome_Out();
}

void PopUpHandler::PopUpWelcome_Out() {
    Close(PopUp_WelComeReward);
}

void PopUpHandler::PopUpWelcome2_In() {
    Open(PopUp_WelComeReward2, Btn_WC2XClose);
}

void PopUpHandler::PopUpWelcome2_Out() {
    Close(PopUp_WelComeReward2);
}

void PopUpHandler::DoubleRewardSuccess2XWC() {
    PopUpWelcome2_Out();
}

void PopUpHandler::PopUp2XLCReward_In() {
    Open(PopUp_2XLCReward, Btn_2XLCRewardClose);
}

void PopUpHandler::PopUp2XLCReward_Out() {
    Close(PopUp_2XLCReward);
    // The button is withdrawn at once. If the offer closes 1 s after opening, the button's growth
    // is still waiting out its 3 s delay, and stopping it keeps the completion from making the
    // button pressable on a closed offer.
    if (GameObject* close = Btn_2XLCRewardClose.Get()) {
        TweenEngine::For(engine()).Stop(*close);
        close->transform().localScale(glm::vec3(0.0f));
        SetPressable(close, false);
    }
}

void PopUpHandler::VideoSuccess2XLCReward() {
    // A second video success (two presses before the first video closed) must not pay the
    // level once more, nor may one after the coins were doubled on the offer.
    InGameUIHandler* page = InGameUIHandler::Instance;
    // Either flag means that the level's coins were already doubled, so the offer closes without
    // paying.
    if (page && (page->DoubleReward || page->VideoReward_2x)) {
        PopUp2XLCReward_Out();
        return;
    }
    const int level = SV::_iSelectedLevel();
    // Levels count from 1 and the scores from 0: level 3 pays EachLevelScore[2]. Level 0 would
    // index before the start and a level past the table beyond its end, so neither pays anything,
    // though the page is still told and the offer still closes.
    if (level >= 1 && static_cast<std::size_t>(level) <= SV::EachLevelScore.size())
        SV::_iTotalCoins(SV::_iTotalCoins() +
                         SV::EachLevelScore[static_cast<std::size_t>(level - 1)]);
    if (page) page->LevelDoubleReward();
    PopUp2XLCReward_Out();
}

void PopUpHandler::PopUp2XDailyBonus_In() {
    Open(PopUp_2XDailyBonus, Btn_2XDailyBonusClose);
}

void PopUpHandler::PopUp2XDailyBonus_Out() {
    Close(PopUp_2XDailyBonus);
}

namespace {

// A rewarded video whose success calls `success` on the handler, if it is still there.
void WatchThen(PopUpHandler& handler, void (PopUpHandler::*success)()) {
    AdManager* ads = AdManager::Instance;
    if (!ads) return;  // no ad scheduler, no video; the offer stays until closed
    // The video can outlast the scene, so the callback keeps a reference and does nothing once the
    // handler is gone.
    Ref<PopUpHandler> self(&handler);
    ads->ShowRewardVideoWithCallback([self, success](bool rewarded) {
        // An unrewarded video changes nothing here, and the offer stays open for another try.
        if (PopUpHandler* h = self.Get(); h && rewarded) (h->*success)();
    });
}

}  // namespace

void PopUpHandler::BtnAct_WatchVideo2XWC() {
    WatchThen(*this, &PopUpHandler::WelcomeDoubled);
}

void PopUpHandler::WelcomeDoubled() {
    // The offer promises the welcome coins once more; a second video (the button pressed
    // again while the offer shrinks away) does not pay a third time.
    if (welcomeDoubled_) return;
    // Set before the payment, so a repeated success finds it already true. It belongs to this
    // handler and is not stored.
    welcomeDoubled_ = true;
    // The menu's own route also refreshes the coin texts; without a menu the total is changed
    // directly. Either way a balance of 1500 becomes 2500.
    if (MenuUIManager* menu = MenuUIManager::Instance) {
        menu->UpdateScore(kWelcomeBonus);
    } else {
        SV::_iTotalCoins(SV::_iTotalCoins() + kWelcomeBonus);
    }
    // Closes before the next step, so the backdrop's fade-out is requested ahead of any fade-in
    // that a following pop-up starts.
    DoubleRewardSuccess2XWC();
    // On to the daily bonus, as closing the offer leads there.
    PopUpWelcome_In();
}

void PopUpHandler::BtnAct_WatchVideo2XLC() {
    WatchThen(*this, &PopUpHandler::VideoSuccess2XLCReward);
}

void PopUpHandler::BtnAct_WatchVideo2XDailyBonus() {
    WatchThen(*this, &PopUpHandler::DoubledDailyBonus);
}

void PopUpHandler::DoubledDailyBonus() {
    // WatchThen takes methods of this class, so this one passes the success on. Paying is left to
    // the daily bonus manager, and without one nothing happens.
    if (DailyBonusManager* bonus = DailyBonusManager::myScript) bonus->VideoSuccess2XDailyBonus();
}

}  // namespace sw::game
