// The gift page (page 6 of the menu's page set): the gifts the road holds, which fixed
// levels award a vehicle or a coin bonus, each marked once its level has been completed,
// and how many levels are done.
#include <string>

#include "game/menus/menu_ui_manager.hpp"
#include "game/play/level_complettion.hpp"
#include "game/scenes/menu_builder.hpp"
#include "game/scenes/ui_builder.hpp"
#include "game/state/static_variables.hpp"
#include "game/ui/page_anim_handler.hpp"
#include "game/ui/tween_handler.hpp"
#include "game/ui/ui_animation_handler.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/text.hpp"

namespace sw::game {
namespace {

// The level number serves three ways below: in the row's text, in the object names and as the
// index into the completion stamp. Two entries with the same level would therefore get objects of
// the same name.
struct Gift {
    int level;
    const char* what;
};
// The level-complete flow pays these (vehicles 2 and 4, then the coin bonuses).
constexpr Gift kGifts[] = {{10, "A NEW VEHICLE"},
                           {30, "A NEW VEHICLE"},
                           {40, "2000 BONUS COINS"},
                           {50, "5000 BONUS COINS"}};

}  // namespace

void BuildMenuGiftPage(MenuBuilder& b) {
    Engine& engine = b.engine;
    GameObject* page = b.Page("GiftPage");
    GameObject* panel = b.Panel(*page, "GiftPanel", "GIFTS ON THE ROAD", {0, 0}, {1300, 860});
    auto* slide = panel->AddComponent<TweenHandler>();
    slide->m_EffectType = e_EffectType::Slide;
    slide->m_SlideFrom = e_SlideFrom::Right;
    slide->mf_Time = 0.35f;

    // Read once, while the page is built, so the loop below sets every mark from the same state.
    const std::string stamp = LevelComplettion::StoredStamp();
    float y = 190;
    for (const Gift& gift : kGifts) {
        // The level indexes the stamp directly, with no minus one: level 10 reads stamp[10]. A
        // stamp too short to reach that place, or an empty one, counts as not completed.
        const bool done =
            static_cast<std::size_t>(gift.level) < stamp.size() && stamp[gift.level] == '1';
        const std::string row = "LEVEL " + std::to_string(gift.level) + ":  " + gift.what;
        Text* text = UiBuilder::MakeText(engine, *panel, "Gift" + std::to_string(gift.level), row,
                                         {-120, y}, {900, 80}, 48);
        text->alignment = TextAlignment::Left;
        Text* mark =
            UiBuilder::MakeText(engine, *panel, "Gift" + std::to_string(gift.level) + "Mark",
                                done ? "CLAIMED" : "AHEAD", {440, y}, {280, 80}, 44);
        mark->color = done ? MenuBuilder::kGreen : MenuBuilder::kOrange;
        // Four rows land at 190, 80, -30 and -140. A fifth would fall at -250, on top of the count
        // at -270.
        y -= 110;
    }
    Text* count =
        UiBuilder::MakeText(engine, *panel, "LevelCompletedText", "", {0, -270}, {900, 80}, 52);
    // The count stays empty here; the builder carries the pointer on.
    b.levelsDoneText = count;
    GameObject* back = b.Button(*panel, "GiftBackBtn", "BACK", {0, -360}, MenuBuilder::kGrey,
                                {b.Action("BackButton")});
    // The page's only button takes both roles.
    b.Focus(*page, back, back);

    auto* group = page->AddComponent<PageAnimHandler>();
    GameObject* pagesObject =
        engine.CreateObject("UIAnimationHandler", &b.controllers->transform());
    auto* pages = pagesObject->AddComponent<UIAnimationHandler>();
    // The list is indexed by page number, so the slots before the gift page exist but stay empty.
    pages->ListOfObjects.resize(MenuUIManager::kGiftPage + 1);
    pages->ListOfObjects[MenuUIManager::kGiftPage] = Ref<PageAnimHandler>(group);
    // Hidden last, once built; the animation handler sits under the controllers, not under this
    // page.
    page->SetActive(false);
}

}  // namespace sw::game
