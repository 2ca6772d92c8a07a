// The reward pop-ups over the menu: the welcome bonus and the offer to double it, the
// offer to double the daily bonus, and the offer to double a level's reward, on a canvas
// above the pages with one shared dark backdrop. Each pop-up starts shrunk and switched
// off; the handler grows it in.
#include "game/menus/daily_bonus_manager.hpp"
#include "game/menus/pop_up_handler.hpp"
#include "game/scenes/menu_builder.hpp"
#include "game/scenes/ui_builder.hpp"
#include "game/services/twox_video_script.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace sw::game {
namespace {

GameObject* PopUp(MenuBuilder& b, GameObject& canvas, const std::string& name,
                  const std::string& title) {
    GameObject* panel = b.Panel(canvas, name, title, {0, 0}, {1100, 700});
    panel->transform().localScale(glm::vec3(0.0f, 0.0f, 1.0f));
    panel->SetActive(false);
    return panel;
}

Text* Message(Engine& engine, GameObject& panel, const std::string& name) {
    return UiBuilder::MakeText(engine, panel, name, "", {0, 60}, {1000, 300}, 46);
}

GameObject* CloseButton(MenuBuilder& b, GameObject& panel, const std::string& name,
                        std::vector<UiCall> calls) {
    GameObject* close =
        b.Button(panel, name, "X", {490, 290}, MenuBuilder::kGrey, std::move(calls), {90, 90}, 48);
    close->transform().localScale(glm::vec3(0.0f));
    return close;
}

}  // namespace

void BuildMenuPopUps(MenuBuilder& b) {
    Engine& engine = b.engine;
    GameObject* canvas = UiBuilder::MakeCanvas(engine, "PopUpCanvas", 20);
    auto* popUps = b.controllers->AddComponent<PopUpHandler>();
    popUps->openWelcomeOnStart = true;  // a new player meets it before the daily bonus

    GameObject* backdrop =
        UiBuilder::MakeImage(engine, *canvas, "PopUp_AlphaBG", {0, 0}, {1920, 1080}, {0, 0, 0, 1});
    backdrop->GetComponent<Image>()->alpha(0.0f);
    backdrop->SetActive(false);
    popUps->PopUp_AlphaBG = Ref<GameObject>(backdrop);

    // Welcome: collecting counts the 1000 coins in and offers to double them.
    GameObject* welcome = PopUp(b, *canvas, "PopUp_WelComeReward", "WELCOME!");
    popUps->PopUp_WelComeReward = Ref<GameObject>(welcome);
    popUps->Text_Welcome = Ref<Text>(Message(engine, *welcome, "Text_Welcome"));
    GameObject* collect =
        b.Button(*welcome, "Btn_WelComeCollect", "COLLECT", {0, -230}, MenuBuilder::kGreen,
                 {b.Call("BtnAct_WelComeRewardCollect"), b.Call("AddingCoins"),
                  b.Call("AddingScoreEnCall"), b.Call("PopUpWelcome2_In")},
                 {420, 120}, 56);
    b.Focus(*welcome, collect, nullptr);

    // Closing the doubling offer leads on to the daily bonus.
    GameObject* twice = PopUp(b, *canvas, "PopUp_WelComeReward2", "DOUBLE IT!");
    popUps->PopUp_WelComeReward2 = Ref<GameObject>(twice);
    popUps->Text_WelCome2x = Ref<Text>(Message(engine, *twice, "Text_WelCome2x"));
    GameObject* twiceVideo =
        b.Button(*twice, "Btn_WC2XVideo", "WATCH VIDEO", {0, -230}, MenuBuilder::kOrange,
                 {b.Call("BtnAct_WatchVideo2XWC")}, {420, 120}, 52);
    GameObject* twiceClose = CloseButton(b, *twice, "Btn_WC2XClose",
                                         {b.Call("PopUpWelcome2_Out"), b.Call("PopUpWelcome_In")});
    popUps->Btn_WC2XClose = Ref<GameObject>(twiceClose);
    b.Focus(*twice, twiceVideo, twiceClose);

    // Doubling the daily bonus: opened by the collect, gone 8 s later.
    GameObject* daily = PopUp(b, *canvas, "PopUp_2XDailyBonus", "DOUBLE YOUR BONUS");
    popUps->PopUp_2XDailyBonus = Ref<GameObject>(daily);
    // The offer itself lives only while the claim runs: the doubling panel shows exactly
    // then, so the video cannot be asked for once the 8 s are over, even while the pop-up
    // shrinks away.
    GameObject* offer = engine.CreateObject("TwoxVideoPanel", &daily->transform());
    offer->AddComponent<RectTransform>();
    offer->SetActive(false);
    b.controllers->AddComponent<TwoxVideoScript>()->_pannel = Ref<GameObject>(offer);
    Message(engine, *offer, "Text_2XDailyBonus")->text = "Watch a video to collect\nit again!";
    GameObject* dailyVideo =
        b.Button(*offer, "Btn_2XDailyBonus", "WATCH VIDEO", {0, -230}, MenuBuilder::kOrange,
                 {b.Call("BtnAct_WatchVideo2XDailyBonus")}, {420, 120}, 52);
    GameObject* dailyClose =
        CloseButton(b, *daily, "Btn_2XDailyBonusClose",
                    {b.Call("PopUp2XDailyBonus_Out"), b.Call("CloseClaimPannel")});
    popUps->Btn_2XDailyBonusClose = Ref<GameObject>(dailyClose);
    if (GameObject* holder = engine.FindIncludingInactive("DailyBonusManager")) {
        if (auto* bonus = holder->GetComponent<DailyBonusManager>())
            bonus->Btn_2XDailyBonus = Ref<GameObject>(dailyVideo);
    }
    b.Focus(*daily, dailyVideo, dailyClose);

    // Doubling a level's reward.
    GameObject* level = PopUp(b, *canvas, "PopUp_2XLCReward", "DOUBLE THE REWARD");
    popUps->PopUp_2XLCReward = Ref<GameObject>(level);
    Message(engine, *level, "Text_2XLCReward")->text =
        "Watch a video to double\nthe level's coins!";
    GameObject* levelVideo =
        b.Button(*level, "Btn_2XLCReward", "WATCH VIDEO", {0, -230}, MenuBuilder::kOrange,
                 {b.Call("BtnAct_WatchVideo2XLC")}, {420, 120}, 52);
    GameObject* levelClose =
        CloseButton(b, *level, "Btn_2XLCRewardClose", {b.Call("PopUp2XLCReward_Out")});
    popUps->Btn_2XLCRewardClose = Ref<GameObject>(levelClose);
    b.Focus(*level, levelVideo, levelClose);
}

}  // namespace sw::game
