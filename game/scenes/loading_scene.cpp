// The loading screen between the menu and the gameplay scenes.
#include "game/boot/loading_manager.hpp"
#include "game/boot/loading_progress_bar.hpp"
#include "game/scenes/game_scenes.hpp"
#include "game/scenes/ui_builder.hpp"
#include "game/scenes/ui_style.hpp"
#include "platform/core/engine.hpp"
#include "platform/tween/tween_engine.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace sw::game {
namespace {

// Positions count from the parent's centre with y upwards, and the fill and percentage are
// children of the bar's back, so moving the bar moves all three. The percentage sits 70 above the
// bar's centre at -120, so its centre is at -50 on the canvas and its 60-high box ends at -80,
// clear of the bar's top edge at -96.
void BuildLoading(Engine& engine) {
    GameObject* canvas = UiBuilder::MakeCanvas(engine, "LoadingCanvas", 0);
    GameObject* bg =
        UiBuilder::MakeImage(engine, *canvas, "BG", {0, 0}, {1920, 1080}, {0.10f, 0.12f, 0.18f, 1});
    Text* loading =
        UiBuilder::MakeText(engine, *canvas, "Text_Loading", "", {0, 200}, {1200, 120}, 72);
    Text* hint = UiBuilder::MakeText(engine, *canvas, "Text_Hint", "", {0, -340}, {1600, 80}, 40);

    GameObject* bar = UiBuilder::MakeImage(engine, *canvas, "LoadingBarBack", {0, -120}, {1200, 48},
                                           {0.2f, 0.2f, 0.25f, 1});
    GameObject* fill = UiBuilder::MakeImage(engine, *bar, "LoadingBar", {0, 0}, {1200, 48},
                                            {1.0f, 0.72f, 0.1f, 1});
    UiStyle::AsBar(*bar);
    UiStyle::AsBar(*fill);
    // The fill keeps the full 1200 width of its back and is revealed from the fill amount, not
    // resized. Starting at 0 keeps a full bar from showing before progress arrives.
    auto* fillImage = fill->GetComponent<Image>();
    fillImage->type = Image::Type::Filled;
    fillImage->fillMethod = Image::FillMethod::Horizontal;
    fillImage->SetFillAmount(0);
    Text* percent = UiBuilder::MakeText(engine, *bar, "LoadingPer", "", {0, 70}, {800, 60}, 36);

    GameObject* manager = engine.CreateObject("LoadingManager");
    auto* lm = manager->AddComponent<LoadingManager>();
    lm->DefaultScene = "Scn_Menu_Updated";
    lm->Text_Loading = Ref<Text>(loading);
    lm->Text_Hint = Ref<Text>(hint);
    lm->BG = Ref<GameObject>(bg);
    lm->_sHintStrings = {"Land on all four wheels to keep your speed.",
                         "Save points let you revive where you fell.",
                         "Ease off before the big ramps: air time is not lap time."};
    // Comes after Text_Hint and _sHintStrings are set, so the hint text and its choices are both
    // in place when it runs.
    lm->Check_Hint();

    auto* progress = bar->AddComponent<LoadingProgressBar>();
    progress->LoadingPer = Ref<Text>(percent);
    progress->LoadingBar = Ref<Image>(fillImage);
    // The bar runs over the usual length of a load; the scene switch cuts it short.
    Ref<LoadingProgressBar> ref(progress);
    // The tween only writes mf_Percentage, on a scale of 0 to 100: halfway through its time the
    // linear ease gives 50. The callback holds a Ref, so a tick after the progress component has
    // gone finds null and does nothing.
    TweenEngine::For(engine).Value(*bar, FloatTweenDef{.from = 0.0f,
                                                       .to = 100.0f,
                                                       .onUpdate =
                                                           [ref](float v) {
                                                               if (auto* p = ref.Get())
                                                                   p->mf_Percentage = v;
                                                           },
                                                       .time = 0.5f,
                                                       .ease = Ease::Linear});
}

// BuildLoading is local to this source, so this registration is how the rest of the program
// reaches it, by the name "LoadingScene". The constant's initializer does the work, without a call
// from elsewhere.
const bool kLoading = SetSceneBuilder("LoadingScene", &BuildLoading);

}  // namespace
}  // namespace sw::game
