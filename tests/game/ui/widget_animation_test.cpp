/*
 * Checks small interface animations by building elements, attaching a script and stepping the
 * virtual clock to moments where the scale, position, alpha or angle is known. Times are whole
 * numbers of 1/60 s frames, so a test can stop one frame before a change and then step onto it.
 * Scripts take up their settings when they start, so fields are filled in before the first frame
 * or while the object is switched off.
 */
#include <gtest/gtest.h>

#include "game/ui/button_click_effect.hpp"
#include "game/ui/line_animation.hpp"
#include "game/ui/page_anim_handler.hpp"
#include "game/ui/pop_tween.hpp"
#include "game/ui/scale_animation.hpp"
#include "game/ui/shine_anim.hpp"
#include "game/ui/tween_handler.hpp"
#include "game/ui/ui_animation_handler.hpp"
#include "game/ui/ui_text_color_handler.hpp"
#include "game/ui/ui_tyre_rotation.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_event_system.hpp"
#include "tests/game/ui/ui_test_scene.hpp"

namespace sw::game {
namespace {

struct WidgetFixture : ::testing::Test, test::UiScene {};

// The third tap comes 0.05 s after the second, half the time the first press took to reach 0.9.
// The exact 1 at the end catches an effect that takes a half-shrunk scale as its new resting size.
TEST_F(WidgetFixture, PressBounceShrinksThenBouncesBackEvenWhenPressedTwice) {
    GameObject* button = Element("Play");
    button->AddComponent<Image>();
    button->AddComponent<Button>();
    button->AddComponent<ButtonClickEffect>();
    engine.Frame(kFrame);  // the effect takes its object at scene start
    UiEventSystem& events = UiEventSystem::For(engine);
    events.Tap(*button);
    Advance(0.1);
    EXPECT_NEAR(button->transform().localScale().x, 0.9f, 1e-4f);
    events.Tap(*button);
    Advance(0.05);
    events.Tap(*button);
    Advance(1.0);
    EXPECT_EQ(button->transform().localScale(), glm::vec3(1.0f));
}

TEST_F(WidgetFixture, TabSwitchWaitsATenthThenSwapsGroupsAndSpringsTheTabs) {
    // Builds a page with one child that carries the scale tween; the page's own handler is added
    // last, above that child.
    auto group = [&](const char* name) {
        GameObject* g = Element(name);
        GameObject* item = Element(std::string(name) + "Item", {0, 0}, g);
        auto* h = item->AddComponent<TweenHandler>();
        h->m_EffectType = e_EffectType::Scale;
        h->mf_Time = 0.2f;
        return g->AddComponent<PageAnimHandler>();
    };
    PageAnimHandler* home = nullptr;
    PageAnimHandler* gift = nullptr;
    {
        Engine::Batch build(engine);  // groups collect their handlers once the tree is complete
        home = group("Home");
        gift = group("Gift");
    }
    GameObject* tab = Element("Tab");
    auto* handler = Element("Switcher")->AddComponent<UIAnimationHandler>();
    handler->ListOfObjects = {home, gift};
    handler->mlist_UiTabObj = {tab};
    EXPECT_EQ(UIAnimationHandler::Instance, handler);
    // Index 1 picks gift from {home, gift}. The second request, with 7, must neither read past the
    // two entries nor undo the first, so gift still ends up shown.
    handler->StartRoutine(handler->Enable_UIAnimation(1));
    handler->StartRoutine(handler->Enable_UIAnimation(7));  // out of range: no group comes home
    // Five frames, one short of the 0.1 s wait; the single frame after it crosses the limit and
    // the tab drops to 0 to spring up again.
    Advance(0.1 - kFrame);
    EXPECT_EQ(tab->transform().localScale(), glm::vec3(1.0f));
    Advance(kFrame);
    EXPECT_EQ(tab->transform().localScale().x, 0.0f);
    const auto spring = tweens.TweensOn(*tab);
    // Fatal on failure, because back() on an empty list is undefined.
    ASSERT_FALSE(spring.empty());
    EXPECT_EQ(spring.back().ease, Ease::Spring);
    Advance(0.5);
    EXPECT_EQ(tab->transform().localScale(), glm::vec3(1.0f));
    // A shown item ends with z at 0, since the scale tween targets only x and y; a hidden one ends
    // at 0 on all three axes.
    EXPECT_EQ(gift->Tween_Objs[0]->transform().localScale(), glm::vec3(1, 1, 0));
    EXPECT_EQ(home->Tween_Objs[0]->transform().localScale(), glm::vec3(0));
}

// The first sweep runs from wherever the stripe stands, here x = 100, while later ones start at
// 800. Each takes 2.5 s, and y is left alone.
TEST_F(WidgetFixture, ShineSweepsTo1600ThenRestartsFrom800) {
    GameObject* banner = Element("Banner");
    GameObject* stripe = Element("Stripe", {0, 0}, banner);
    stripe->transform().position({100, 500, 0});
    auto* shine = banner->AddComponent<ShineAnim>();
    shine->ShineLine = stripe;
    Advance(2.5 + kFrame);  // the first sweep starts with the first frame
    EXPECT_FLOAT_EQ(stripe->transform().position().x, 800.0f)
        << "jumped back at the end of the first sweep";
    // Half a sweep. The checks only bracket the position, so they hold for easings other than
    // linear.
    Advance(1.25);
    const float mid = stripe->transform().position().x;
    EXPECT_GT(mid, 800.0f);
    EXPECT_LT(mid, 1600.0f);
    Advance(1.25);
    EXPECT_FLOAT_EQ(stripe->transform().position().x, 800.0f);
    EXPECT_EQ(stripe->transform().position().y, 500.0f);
}

TEST_F(WidgetFixture, HeartbeatGrowsShrinksAndRests) {
    GameObject* heart = Element("Heart");
    // Kept off while the fields are set, so the first beat starts with these values and not the
    // defaults.
    heart->SetActive(false);
    auto* beat = heart->AddComponent<ScaleAnimation>();
    beat->startposition = glm::vec3(1.0f);
    beat->endPosition = glm::vec3(1.5f);
    beat->speed = 0.5f;
    beat->delay = 1.0f;
    heart->SetActive(true);
    // One cycle is 0.5 s up, 0.5 s down and 1 s of rest, so the next beat starts at 2.0 s. The
    // checks fall at 0.5, 1.0, 1.9 and 2.3 s.
    Advance(0.5);
    EXPECT_EQ(heart->transform().localScale(), glm::vec3(1.5f));
    Advance(0.5);
    EXPECT_EQ(heart->transform().localScale(), glm::vec3(1.0f));
    Advance(0.9);
    EXPECT_EQ(heart->transform().localScale(), glm::vec3(1.0f)) << "resting";
    Advance(0.4);
    EXPECT_GT(heart->transform().localScale().x, 1.0f) << "the next beat";
    heart->SetActive(false);
    const glm::vec3 frozen = heart->transform().localScale();
    heart->SetActive(true);
    // Puts the stopped scale back, so the final comparison does not depend on what switching on
    // did to it.
    heart->transform().localScale(frozen);
    heart->SetActive(false);
    Advance(1.0);
    EXPECT_EQ(heart->transform().localScale(), frozen) << "switching off stops it where it is";
}

TEST_F(WidgetFixture, LineFadesByItsTypeAndNeverPassesItsPeak) {
    for (int type : {0, 1}) {
        SCOPED_TRACE(type);
        GameObject* from = Element("From", {-200, 0});
        GameObject* to = Element("To", {200, 0});
        GameObject* line = Element("Line");
        line->SetActive(false);
        auto* image = line->AddComponent<Image>();
        // The starting alpha of 0.3 matches neither expected value, so 0.75 or 1 can only come
        // from the animation.
        image->color = {0.5f, 0.6f, 0.7f, 0.3f};
        auto* anim = line->AddComponent<LineAnimation>();
        anim->startposition = from->GetComponent<RectTransform>();
        anim->endPosition = to->GetComponent<RectTransform>();
        anim->speed = 1.0f;
        anim->delay = 0.5f;
        anim->animType = type;
        line->SetActive(true);
        // No alpha is negative, so -1 marks that the first frame has not been read yet.
        float peak = 0.0f, first = -1.0f;
        // Three seconds, long enough for a 1 s move and its 0.5 s delay to come round again. The
        // colour is compared on every frame because only alpha may change.
        for (int i = 0; i < 180; ++i) {
            engine.Frame(kFrame);
            if (first < 0) first = image->alpha();
            peak = std::max(peak, image->alpha());
            EXPECT_EQ(glm::vec3(image->color), glm::vec3(0.5f, 0.6f, 0.7f));
        }
        if (type == 0) {
            EXPECT_LE(peak, 0.75f);
            // The upper limit alone would also pass for a line that never brightened, so the peak
            // must be reached as well.
            EXPECT_NEAR(peak, 0.75f, 1e-4f);
        } else {
            EXPECT_EQ(first, 1.0f);
        }
        EXPECT_LE(line->transform().position().x, to->transform().position().x);
        engine.Destroy(line);
        engine.Destroy(from);
        engine.Destroy(to);
        // Lets the destruction finish before the next type builds objects with the same names.
        engine.Frame(kFrame);
    }
}

TEST_F(WidgetFixture, TabLabelsDimByName) {
    auto* handler = Element("Tabs")->AddComponent<UITextColorHandler>();
    std::vector<Text*> texts;
    for (const char* name : {"HomeTxt", "GarageTxt"}) {
        GameObject* o = Element(name);
        texts.push_back(o->AddComponent<Text>());
        handler->_ListOfText.emplace_back(o);
    }
    struct Case {
        const char* name;
        float home, garage;
    };
    // The cases share one handler and run in order, so each call must also restore what the last
    // one dimmed: home goes from 0.2 back to 1 in the second, garage in the third.
    for (const Case& c : {Case{"HomeOffTxt", 0.2f, 0.2f}, Case{"GarageTxt", 1.0f, 0.2f},
                          Case{"Nobody", 1.0f, 1.0f}}) {
        handler->UIText(c.name);
        EXPECT_EQ(texts[0]->alpha(), c.home) << c.name;
        EXPECT_EQ(texts[1]->alpha(), c.garage) << c.name;
    }
}

TEST_F(WidgetFixture, TyreTurnsFiftyDegreesASecondAndStopsWhenPaused) {
    GameObject* tyre = Element("Tyre");
    tyre->AddComponent<UITyreRotation>();
    Advance(1.0);
    // One frame turns the tyre by 50/60, about 0.83 degrees, so the tolerance allows for one frame
    // more or less. Without the pause, the second check would find about 100.
    EXPECT_NEAR(tyre->transform().localEulerAngles().z, 50.0f, 1.0f);
    engine.clock().timeScale(0);
    Advance(1.0);
    EXPECT_NEAR(tyre->transform().localEulerAngles().z, 50.0f, 1.0f);
}

TEST_F(WidgetFixture, PulseSwingsToOnePointOneAndDoesNotStackOnSwitchOn) {
    GameObject* badge = Element("Badge");
    badge->AddComponent<PopTween>();
    Advance(0.25);
    EXPECT_NEAR(badge->transform().localScale().x, 1.1f, 1e-4f);
    EXPECT_EQ(badge->transform().localScale().z, 1.0f);
    Advance(0.25);
    EXPECT_NEAR(badge->transform().localScale().x, 1.0f, 1e-4f);
    // Stops 0.1 s into a new swing, so switching off and on interrupts a running tween.
    Advance(0.1);
    badge->SetActive(false);
    badge->SetActive(true);
    // A second tween here would mean that the old one survived and both now write the scale.
    EXPECT_EQ(tweens.TweensOn(*badge).size(), 1u);
    EXPECT_EQ(tweens.TweensOn(*badge)[0].from, glm::vec3(0.0f)) << "not started yet";
    // A full upward swing from the restart reaches 1.1 again, so the interrupted scale did not
    // become the new base.
    Advance(0.25);
    EXPECT_NEAR(badge->transform().localScale().x, 1.1f, 1e-4f);
}

}  // namespace
}  // namespace sw::game
