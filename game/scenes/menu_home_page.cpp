// The home page: Play, Settings, Gift, the coin counter, the player's name and the slot of
// the daily bonus.
#include "game/menus/menu_ui_manager.hpp"
#include "game/scenes/menu_builder.hpp"
#include "game/scenes/ui_builder.hpp"
#include "game/track/color_change.hpp"
#include "game/ui/tween_menu.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/text_input.hpp"

namespace sw::game {
namespace {

const glm::vec4 kCalendarShade{0.02f, 0.03f, 0.06f, 0.8f};

}  // namespace

void BuildMenuHomePage(MenuBuilder& b) {
    Engine& engine = b.engine;
    GameObject* page = b.Page("MenuPage");
    auto* tween = page->AddComponent<Tween_Menu>();

    Text* title =
        UiBuilder::MakeText(engine, *page, "TitleText", "STUNTWAY", {0, 330}, {1400, 220}, 150);
    title->gameObject().AddComponent<ColorChange>()->Is_ColorChange = true;
    tween->MoveObj.emplace_back(&title->gameObject());

    b.CoinCounter(*page, "MenuCoins", {730, 470});

    GameObject* play = b.Button(*page, "PlayBtn", "PLAY", {0, -170}, MenuBuilder::kGreen,
                                {b.Call("Playbtn")}, {520, 170}, 84);
    tween->ScaleObj.emplace_back(play);
    GameObject* settings =
        b.Button(*page, "SettingsBtn", "SETTINGS", {-580, -400}, MenuBuilder::kBlue,
                 {b.Action("Settings"), b.Call("SettingsCurrentStatus")});
    b.menu->SettingsBtn = Ref<sw::Button>(settings->GetComponent<sw::Button>());
    GameObject* gift =
        b.Button(*page, "GiftBtn", "GIFT", {580, -400}, MenuBuilder::kOrange, {b.Action("Gift")});
    tween->MoveObj_FromDown.emplace_back(settings);
    tween->MoveObj_FromDown.emplace_back(gift);

    // The player's name: typed in the window, stored when the typing ends.
    GameObject* nameBox =
        UiBuilder::MakeImage(engine, *page, "NameInput", {0, -400}, {640, 90}, MenuBuilder::kPanel);
    UiStyle::AsPanel(*nameBox);
    Text* shown = UiBuilder::MakeText(engine, *nameBox, "NameInputText", "", {0, 0}, {600, 80}, 44);
    auto* input = nameBox->AddComponent<TextInput>();
    input->placeholder = "YOUR NAME";
    input->characterLimit = 16;
    input->textComponent = Ref<Text>(shown);
    Ref<MenuUIManager> menu(b.menu);
    input->AddEndEditListener([menu](const std::string&) {
        if (MenuUIManager* m = menu.Get()) m->SetUserName();
    });
    b.menu->inputField = Ref<TextInput>(input);
    tween->MoveObj_FromLeft.emplace_back(nameBox);

    // The daily bonus's panel comes with its own issue; its button and panel slots are here.
    GameObject* bonus = b.Button(*page, "DailyBonusBtn", "DAILY BONUS", {-740, 300},
                                 MenuBuilder::kOrange, {}, {320, 100}, 36);
    bonus->SetActive(false);
    // The calendar shades the whole page under its panel: the page's title and bottom row
    // of buttons would otherwise stick out round it and read as part of it.
    GameObject* bonusPanel = UiBuilder::MakeImage(engine, *page, "DailyRewardPannel", {0, 0},
                                                  {1920, 1080}, kCalendarShade);
    UiBuilder::Stretch(*bonusPanel);
    b.Panel(*bonusPanel, "DailyRewardFrame", "DAILY BONUS", {0, 0}, {1200, 800});
    GameObject* bonusClose = b.Button(*bonusPanel, "DailyRewardClose", "CLOSE", {0, -320},
                                      MenuBuilder::kGrey, {b.Call("DailyRewardCloseButton")});
    b.Focus(*bonusPanel, bonusClose, bonusClose);
    bonusPanel->SetActive(false);
    b.Focus(*page, play, nullptr);
    b.menu->_dailyRewardPannel = Ref<GameObject>(bonusPanel);
}

}  // namespace sw::game
