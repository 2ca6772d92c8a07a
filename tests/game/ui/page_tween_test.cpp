/*
 * Opens UI pages and checks the delays, start points and end states of their parts. MakePage fills
 * a page's lists with child objects, Call_TweenIn starts the staggered entrance and Call_TweenOut
 * hides the page. One running delay links the parts: backdrops first, then drops, then growing
 * parts, with left slides ahead of right ones. A further case uses a plain engine to check that
 * switching on a Tween_LS page refreshes the completion record.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/ui/alpha_tween.hpp"
#include "game/ui/tween_lc.hpp"
#include "game/ui/tween_menu.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/styled_text.hpp"
#include "platform/ui/text.hpp"
#include "tests/game/ui/ui_test_scene.hpp"

namespace sw::game {
namespace {

struct PageFixture : ::testing::Test, test::UiScene {
    GameObject* pageObject = Element("Page");

    template <class Page>
    Page* MakePage(int backdrops, int drops, int grows, int lefts = 0, int rights = 0) {
        Engine::Batch batch(engine);  // creation hooks run once the lists are filled
        auto* page = pageObject->AddComponent<Page>();
        auto add = [&](std::vector<Ref<GameObject>>& list, int n, const char* prefix) {
            for (int i = 0; i < n; ++i) {
                // Parts are made at the page's origin, which the reopening case relies on as their
                // home.
                GameObject* o = Element(prefix + std::to_string(i), {0, 0}, pageObject);
                list.emplace_back(o);
            }
        };
        add(page->AlphaObjs, backdrops, "Backdrop");
        // The backdrops start visible at 0.8, so that the clearing done at creation shows up as a
        // change.
        for (auto& b : page->AlphaObjs)
            b->template AddComponent<Image>()->color = {0.1f, 0.2f, 0.3f, 0.8f};
        add(page->MoveObj, drops, "Drop");
        add(page->ScaleObj, grows, "Grow");
        add(page->MoveObj_FromLeft, lefts, "Left");
        add(page->MoveObj_FromRight, rights, "Right");
        return page;
    }

    // Expects exactly one tween on the object. With none it returns -1, which no expected delay
    // equals, instead of indexing an empty list.
    float DelayOf(GameObject* o) {
        auto info = tweens.TweensOn(*o);
        EXPECT_EQ(info.size(), 1u) << o->name();
        return info.empty() ? -1.0f : info[0].delay;
    }
};

TEST_F(PageFixture, CreationHidesThePageAndClearsBackdropsButTheMenuStaysOn) {
    auto* page = MakePage<Tween_LC>(1, 0, 0);
    EXPECT_EQ(Tween_LC::_instance, page);
    EXPECT_FALSE(pageObject->activeSelf());
    // Creation clears the alpha and leaves the colour channels as they were.
    EXPECT_EQ(page->AlphaObjs[0]->GetComponent<Image>()->color, glm::vec4(0.1f, 0.2f, 0.3f, 0.0f));

    GameObject* menuObject = Element("Menu");
    auto* menu = menuObject->AddComponent<Tween_Menu>();
    EXPECT_EQ(Tween_Menu::_instance, menu);
    EXPECT_TRUE(menuObject->activeSelf());
    engine.Destroy(menuObject);
    // The destruction takes effect during a frame, and the instance pointer is cleared with it.
    engine.Frame(kFrame);
    EXPECT_EQ(Tween_Menu::_instance, nullptr);
}

// Each part adds 0.1 s to the shared delay: backdrops at 0 and 0.1, drops at 0.2 to 0.4, growing
// parts at 0.5 to 0.8. The last growth takes 0.25 s, so it ends at 0.8 + 0.25 = 1.05 s.
TEST_F(PageFixture, PartsArriveOneAfterAnotherAndTheLastGrowthEndsAt1_05s) {
    auto* page = MakePage<Tween_LC>(2, 3, 4);
    for (auto& g : page->ScaleObj) g->AddComponent<Image>();
    page->Call_TweenIn();
    EXPECT_TRUE(pageObject->activeSelf());
    const std::vector<float> drops{DelayOf(page->MoveObj[0].Get()), DelayOf(page->MoveObj[1].Get()),
                                   DelayOf(page->MoveObj[2].Get())};
    EXPECT_NEAR(drops[0], 0.2f, 1e-6f);
    EXPECT_NEAR(drops[2], 0.4f, 1e-6f);
    EXPECT_NEAR(DelayOf(page->AlphaObjs[1].Get()), 0.1f, 1e-6f);
    EXPECT_NEAR(DelayOf(page->ScaleObj[0].Get()), 0.5f, 1e-6f);
    for (auto& item : page->MoveObj) {
        const auto info = tweens.TweensOn(*item)[0];
        EXPECT_EQ(info.ease, Ease::OutCirc);
        EXPECT_EQ(info.time, 0.25f);
    }
    GameObject* last = page->ScaleObj[3].Get();
    EXPECT_EQ(last->transform().localScale(), glm::vec3(0.0f));
    Advance(0.8);
    EXPECT_EQ(last->transform().localScale(), glm::vec3(0.0f)) << "starts growing at 0.8 s";
    Advance(kFrame);
    EXPECT_GT(last->transform().localScale().x, 0.0f);
    // Together with the frame above, this stops one frame short of 1.05 s.
    Advance(0.25 - 2 * kFrame);
    EXPECT_LT(last->transform().localScale().x, 1.0f);
    Advance(kFrame);
    EXPECT_EQ(last->transform().localScale(), glm::vec3(1.0f)) << "done at 1.05 s";
    // The fade aims for 0.95, not for the 0.8 the backdrop had before creation cleared it.
    EXPECT_FLOAT_EQ(page->AlphaObjs[1]->GetComponent<Image>()->alpha(), 0.95f);
}

TEST_F(PageFixture, DropInsFallFromWorldY1000AndEndWhereTheyStood) {
    auto* page = MakePage<Tween_LC>(0, 1, 0);
    GameObject* drop = page->MoveObj[0].Get();
    // The part is moved after the page was created, so its home has to be read when the entrance
    // starts.
    drop->transform().position({300, 400, 0});
    page->Call_TweenIn();
    // Only y is replaced at the start; x and z keep their home values.
    EXPECT_EQ(drop->transform().position(), glm::vec3(300, 1000, 0));
    Advance(0.25);
    EXPECT_EQ(drop->transform().position(), glm::vec3(300, 400, 0));
}

TEST_F(PageFixture, AnEmptyFirstBackdropDoesNotAdvanceTheDelay) {
    auto* page = MakePage<Tween_LC>(2, 1, 0);
    // An emptied entry is skipped and takes no share of the delay: the second backdrop starts at 0
    // instead of 0.1, and the drop at 0.1 instead of 0.2.
    page->AlphaObjs[0].Reset();
    page->Call_TweenIn();
    EXPECT_EQ(DelayOf(page->AlphaObjs[1].Get()), 0.0f);
    EXPECT_NEAR(DelayOf(page->MoveObj[0].Get()), 0.1f, 1e-6f);
}

TEST_F(PageFixture, RightSlideInsFollowEachOtherBy0_05s) {
    auto* page = MakePage<Tween_LC>(0, 0, 0, 1, 3);
    page->Call_TweenIn();
    const float d = DelayOf(page->MoveObj_FromLeft[0].Get());
    EXPECT_EQ(page->MoveObj_FromLeft[0]->transform().position().x, -2000.0f);
    EXPECT_EQ(page->MoveObj_FromRight[2]->transform().position().x, 2000.0f);
    // The first right slide still comes the usual 0.1 s after the left one; the 0.05 s spacing
    // applies between right slides.
    EXPECT_NEAR(DelayOf(page->MoveObj_FromRight[0].Get()), d + 0.1f, 1e-6f);
    EXPECT_NEAR(DelayOf(page->MoveObj_FromRight[1].Get()), d + 0.15f, 1e-6f);
    EXPECT_NEAR(DelayOf(page->MoveObj_FromRight[2].Get()), d + 0.2f, 1e-6f);
}

TEST_F(PageFixture, GrowingTextsEndAtHalfSizeExceptStyledTextsAndOnTheMenu) {
    auto* page = MakePage<Tween_LC>(0, 0, 2);
    page->ScaleObj[0]->AddComponent<Text>();
    page->ScaleObj[1]->AddComponent<StyledText>();
    page->Call_TweenIn();
    Advance(1.0);
    // A plain text stops at 0.5 on this page, while the same component on the menu below grows to
    // 1.
    EXPECT_EQ(page->ScaleObj[0]->transform().localScale(), glm::vec3(0.5f));
    EXPECT_EQ(page->ScaleObj[1]->transform().localScale(), glm::vec3(1.0f));

    GameObject* menuObject = Element("Menu");
    GameObject* label = Element("Label", {0, 0}, menuObject);
    label->AddComponent<Text>();
    auto* menu = menuObject->AddComponent<Tween_Menu>();
    // The list may be filled after creation here, because the entrance reads it when it is called.
    menu->ScaleObj.emplace_back(label);
    menu->Call_TweenIn();
    Advance(1.0);
    EXPECT_EQ(label->transform().localScale(), glm::vec3(1.0f));
}

TEST_F(PageFixture, TweenOutHidesAtOnceBeforeThePartsArrive) {
    auto* page = MakePage<Tween_LC>(1, 1, 1);
    page->Call_TweenIn();
    // By now the backdrop and the drop, due at 0 and 0.1 s, have started, while the growing part
    // waits for 0.2 s.
    Advance(0.15);
    page->Call_TweenOut();
    EXPECT_FALSE(pageObject->activeSelf());
    EXPECT_EQ(page->AlphaObjs[0]->GetComponent<Image>()->alpha(), 0.0f);
    // Gives a leftover fade time to finish: it must not bring the backdrop's alpha back on the
    // hidden page.
    Advance(1.0);
    EXPECT_EQ(page->AlphaObjs[0]->GetComponent<AlphaTween>(), nullptr)
        << "the fade driver went with the page";
    EXPECT_EQ(page->AlphaObjs[0]->GetComponent<Image>()->alpha(), 0.0f);
}

TEST_F(PageFixture, NothingMovesWhileTheGameIsPaused) {
    auto* page = MakePage<Tween_LC>(1, 1, 1);
    page->Call_TweenIn();
    // The call has already put the parts at their start points, so the pause holds them there: the
    // drop at y 1000, the growing part at scale 0.
    engine.clock().timeScale(0);
    Advance(2.0);
    EXPECT_EQ(page->MoveObj[0]->transform().position().y, 1000.0f);
    EXPECT_EQ(page->ScaleObj[0]->transform().localScale(), glm::vec3(0.0f));
    EXPECT_EQ(page->AlphaObjs[0]->GetComponent<Image>()->alpha(), 0.0f);
    engine.clock().timeScale(1);
    Advance(1.0);
    EXPECT_EQ(page->ScaleObj[0]->transform().localScale(), glm::vec3(1.0f));
}

}  // namespace
}  // namespace sw::game

#include "game/play/level_complettion.hpp"
#include "game/state/static_variables.hpp"
#include "game/ui/tween_ls.hpp"
#include "platform/prefs/pref_store.hpp"

namespace sw::game {
namespace {

TEST(TweenLsPage, SwitchingThePageOnRefreshesTheCompletionRecordFirst) {
    // The run state is static and outlives a test, so it is reset here and again at the end.
    StaticVariables::ResetRunState();
    Engine engine;
    engine.prefs().SetString("LevelsStamp", "9" + std::string(2, '1') + std::string(48, '0'));
    engine.CreateObject("record")->AddComponent<LevelComplettion>();
    GameObject* page = engine.CreateObject("LS");
    auto* tween = page->AddComponent<Tween_LS>();
    (void)tween;
    engine.Frame(1.0 / 60.0);
    // Empties the cached record, so that whatever is found below was put there by the page being
    // switched on.
    StaticVariables::_levelsString.clear();
    page->SetActive(false);
    page->SetActive(true);
    // No frame runs after the switch-on, so the refresh has to happen inside SetActive.
    EXPECT_EQ(StaticVariables::_levelsString.substr(0, 3), "911");
    StaticVariables::ResetRunState();
}

TEST_F(PageFixture, OpeningAPageAgainMidEntranceStillBringsEveryPartHome) {
    auto* page = MakePage<Tween_LC>(0, 2, 1, 1, 1);
    const glm::vec3 home(0.0f);
    page->Call_TweenIn();
    Advance(0.15);  // parts on their way in, others still waiting off the screen
    // The parts are displaced at this moment. If the second entrance took their current positions
    // as home, they would settle there, for instance with a waiting drop left at its start height.
    page->Call_TweenIn();
    Advance(2.0);
    for (const auto* list : {&page->MoveObj, &page->MoveObj_FromLeft, &page->MoveObj_FromRight}) {
        for (const auto& item : *list) {
            const glm::vec3 at = item->transform().localPosition();
            EXPECT_NEAR(glm::distance(at, home), 0.0f, 1e-3f) << item->name();
        }
    }
    EXPECT_EQ(page->ScaleObj[0]->transform().localScale(), glm::vec3(1.0f));
}

}  // namespace
}  // namespace sw::game
