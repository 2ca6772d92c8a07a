// The offer to double a finished level's reward by video, over the level-complete page: the
// page's 2X REWARD button opens it, on its own canvas above the HUD's pages with a dark
// backdrop. It starts shrunk and switched off; the pop-up handler grows it in, and its
// close button only after a while, so the offer is seen before it can be dismissed.
#include "game/menus/pop_up_handler.hpp"
#include "game/scenes/gameplay_hud.hpp"
#include "game/scenes/ui_builder.hpp"
#include "game/scenes/ui_style.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/focus_scope.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace sw::game {
namespace {

const glm::vec4 kPanel{0.11f, 0.13f, 0.20f, 1.0f};  // opaque: the page beneath would read through
constexpr glm::vec4 kOrange = UiStyle::kOrange;
constexpr glm::vec4 kGrey = UiStyle::kGrey;

GameObject* MakeButton(Engine& engine, GameObject& parent, const std::string& name,
                       const std::string& label, glm::vec2 at, glm::vec2 size, glm::vec4 color,
                       GameObject& handler, const std::string& method) {
    GameObject* object = UiBuilder::MakeImage(engine, parent, name, at, size, color);
    UiStyle::AsButton(*object);
    object->AddComponent<Button>()->onClick = {UiCall{Ref<GameObject>(&handler), method, ""}};
    UiBuilder::MakeText(engine, *object, name + "Label", label, {0, 0}, size, 48);
    return object;
}

}  // namespace

PopUpHandler* BuildGameplayPopUps(Engine& engine, GameObject& parent) {
    GameObject* holder = engine.CreateObject("PopUpHandler", &parent.transform());
    auto* popUps = holder->AddComponent<PopUpHandler>();
    GameObject* canvas = UiBuilder::MakeCanvas(engine, "PopUpCanvas", 20);

    GameObject* backdrop =
        UiBuilder::MakeImage(engine, *canvas, "PopUp_AlphaBG", {0, 0}, {1920, 1080}, {0, 0, 0, 1});
    UiBuilder::Stretch(*backdrop);
    backdrop->GetComponent<Image>()->alpha(0.0f);
    backdrop->SetActive(false);
    popUps->PopUp_AlphaBG = Ref<GameObject>(backdrop);

    GameObject* panel =
        UiBuilder::MakeImage(engine, *canvas, "PopUp_2XLCReward", {0, 0}, {1100, 700}, kPanel);
    UiStyle::AsPanel(*panel);
    UiBuilder::MakeText(engine, *panel, "PopUp_2XLCRewardTitle", "DOUBLE THE REWARD", {0, 260},
                        {1000, 110}, 76);
    UiBuilder::MakeText(engine, *panel, "Text_2XLCReward",
                        "Watch a video to double\nthe level's coins!", {0, 60}, {1000, 300}, 46);
    GameObject* watch = MakeButton(engine, *panel, "Btn_2XLCReward", "WATCH VIDEO", {0, -230},
                                   {420, 120}, kOrange, *holder, "BtnAct_WatchVideo2XLC");
    GameObject* close = MakeButton(engine, *panel, "Btn_2XLCRewardClose", "X", {490, 290}, {90, 90},
                                   kGrey, *holder, "PopUp2XLCReward_Out");
    close->transform().localScale(glm::vec3(0.0f));
    auto* focus = panel->AddComponent<FocusScope>();
    focus->defaultButton.Reset(watch->GetComponent<Button>());
    focus->backButton.Reset(close->GetComponent<Button>());
    panel->transform().localScale(glm::vec3(0.0f, 0.0f, 1.0f));
    panel->SetActive(false);
    popUps->PopUp_2XLCReward = Ref<GameObject>(panel);
    popUps->Btn_2XLCRewardClose = Ref<GameObject>(close);
    return popUps;
}

}  // namespace sw::game
