/*
 * Animates single UI elements in and out through TweenHandler, by slide, fade, scale or image
 * fill, and several together through PageAnimHandler. Make configures a handler on a switched-off
 * object; switching it on puts the element into its out state. Call_Anim then brings it in and
 * Reverse_Anim takes it out again, and the cases step time between the calls to compare position,
 * colour, scale and timing.
 */
#include <gtest/gtest.h>

#include "game/ui/page_anim_handler.hpp"
#include "game/ui/tween_handler.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "tests/game/ui/ui_test_scene.hpp"

namespace sw::game {
namespace {

struct HandlerFixture : ::testing::Test, test::UiScene {
    // Configured before it is switched on, as scene data would be.
    TweenHandler* Make(const std::string& name, glm::vec2 home, auto configure) {
        GameObject* o = Element(name, home);
        o->SetActive(false);
        auto* h = o->AddComponent<TweenHandler>();
        // The callback also gets the object, so it can add the Text or Image before the handler is
        // switched on and needs it.
        configure(*h, *o);
        o->SetActive(true);
        return h;
    }
    glm::vec2 At(TweenHandler* h) { return h->m_rect->anchoredPosition(); }
};

TEST_F(HandlerFixture, SlidesStartFromFixedOffScreenPointsAndReturnHome) {
    struct Case {
        e_SlideFrom from;
        glm::vec2 away;
    };
    // Left and right replace x and keep the home y; up and down replace y and keep the home x. The
    // distances are fixed and not symmetrical: -5000 on the left against 1500 on the right.
    const Case cases[] = {{e_SlideFrom::Left, {-5000, 200}},
                          {e_SlideFrom::Right, {1500, 200}},
                          {e_SlideFrom::Up, {100, 1500}},
                          {e_SlideFrom::Down, {100, -1500}},
                          {e_SlideFrom::None, {100, 200}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.from));
        auto* h = Make("Slide", {100, 200}, [&](TweenHandler& t, GameObject&) {
            t.m_SlideFrom = c.from;
            t.mf_Time = 0.5f;
            t.effectType = Ease::Linear;
        });
        EXPECT_EQ(At(h), c.away);
        h->Call_Anim();
        Advance(0.25);
        const glm::vec2 mid = At(h);
        Advance(0.25);
        EXPECT_EQ(At(h), glm::vec2(100, 200));
        if (c.from == e_SlideFrom::Left) {
            // Halfway on a linear curve between -5000 and 100 is -2450.
            EXPECT_NEAR(mid.x, (-5000 + 100) / 2.0f, 1.0f);
        }
        h->Reverse_Anim();
        Advance(0.5);
        EXPECT_EQ(At(h), c.away);
        if (c.from == e_SlideFrom::None) {
            EXPECT_TRUE(tweens.TweensOn(h->gameObject()).empty());
        }
    }
}

TEST_F(HandlerFixture, AlphaFadeGoesInOverTimeLessATenthAndOutOverTheFullTime) {
    auto* h = Make("Label", {}, [](TweenHandler& t, GameObject& o) {
        o.AddComponent<Text>()->color = {1, 0, 0, 1};
        t.m_EffectType = e_EffectType::AlphaFade;
        // Makes the fade act on the Text; the panel case below leaves this unset and fades an
        // Image.
        t.mb_IsText = true;
        t.mf_Time = 0.5f;
        t.mf_AlphaVal = 0.8f;
        t.mf_RevDelay = 0.2f;
        t.effectType = Ease::Linear;
    });
    Text* text = h->gameObject().GetComponent<Text>();
    // Switching on has cleared the alpha and left the red alone.
    EXPECT_EQ(text->color, glm::vec4(1, 0, 0, 0));
    h->Call_Anim();
    // The way in takes 0.5 - 0.1 = 0.4 s; the way out below takes the full 0.5 s after its own 0.2
    // s delay.
    EXPECT_FLOAT_EQ(tweens.TweensOn(h->gameObject())[0].time, 0.4f);
    Advance(0.4);
    EXPECT_FLOAT_EQ(text->alpha(), 0.8f);
    h->Reverse_Anim();
    const auto out = tweens.TweensOn(h->gameObject());
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].time, 0.5f);
    EXPECT_FLOAT_EQ(out[0].delay, 0.2f);
    // The 0.2 s delay plus the 0.5 s fade.
    Advance(0.7);
    EXPECT_EQ(text->color, glm::vec4(1, 0, 0, 0));
}

TEST_F(HandlerFixture, ImageFadeOutHeadsForTheEnableTimeAlphaThenVanishes) {
    auto* h = Make("Panel", {}, [](TweenHandler& t, GameObject& o) {
        // The alpha at switch-on, here 1, becomes the target of the fade-out, so that fade runs
        // from 1 to 1 and the image disappears in one step when it completes.
        o.AddComponent<Image>()->color = {1, 1, 1, 1};
        t.m_EffectType = e_EffectType::AlphaFade;
        t.mf_Time = 0.5f;
        t.mf_AlphaVal = 1.0f;
    });
    Image* image = h->gameObject().GetComponent<Image>();
    h->Call_Anim();
    Advance(0.5);
    EXPECT_EQ(image->alpha(), 1.0f);
    h->Reverse_Anim();
    Advance(0.25);
    EXPECT_EQ(image->alpha(), 1.0f) << "fading from 1 toward 1 shows nothing";
    Advance(0.25);
    EXPECT_EQ(image->alpha(), 0.0f) << "the completion clears it at once";
}

TEST_F(HandlerFixture, ScaleGrowsOnItsCurveButShrinksInATenthLinearly) {
    auto* h = Make("Badge", {}, [](TweenHandler& t, GameObject&) {
        t.m_EffectType = e_EffectType::Scale;
        t.mf_Time = 0.5f;
        t.effectType = Ease::OutBounce;
    });
    GameObject& o = h->gameObject();
    // Set after the switch-on, which zeroes the whole scale, so that a z of 0.7 shows whether
    // either animation touches that axis.
    o.transform().localScale(glm::vec3(0.0f, 0.0f, 0.7f));
    h->Call_Anim();
    EXPECT_EQ(tweens.TweensOn(o)[0].ease, Ease::OutBounce);
    Advance(0.5);
    EXPECT_EQ(o.transform().localScale(), glm::vec3(1, 1, 0.7f)) << "z is left alone";
    h->Reverse_Anim();
    const auto out = tweens.TweensOn(o)[0];
    EXPECT_EQ(out.ease, Ease::Linear);
    // The way out uses neither the configured 0.5 s nor the bounce curve.
    EXPECT_FLOAT_EQ(out.time, 0.1f);
    Advance(0.05);
    EXPECT_NEAR(o.transform().localScale().x, 0.5f, 0.02f);
    Advance(0.05);
    EXPECT_EQ(o.transform().localScale(), glm::vec3(0, 0, 0.7f));
}

TEST_F(HandlerFixture, ScaleXAndYCollapseAtTheNextUpdate) {
    for (auto effect : {e_EffectType::Scale_X, e_EffectType::Scale_Y}) {
        // Time and curve stay at their defaults; the second of stepping below is enough for the
        // growth to finish.
        auto* h = Make("Bar", {}, [&](TweenHandler& t, GameObject&) { t.m_EffectType = effect; });
        GameObject& o = h->gameObject();
        EXPECT_EQ(o.transform().localScale(),
                  effect == e_EffectType::Scale_X ? glm::vec3(0, 1, 1) : glm::vec3(1, 0, 1));
        h->Call_Anim();
        Advance(1.0);
        EXPECT_EQ(o.transform().localScale(), glm::vec3(1));
        h->Reverse_Anim();
        // The call itself changes nothing yet. The collapse comes with the next frame, in one step
        // and on the chosen axis alone.
        EXPECT_EQ(o.transform().localScale(), glm::vec3(1));
        engine.Frame(kFrame);
        EXPECT_EQ(o.transform().localScale(),
                  effect == e_EffectType::Scale_X ? glm::vec3(0, 1, 1) : glm::vec3(1, 0, 1));
    }
}

TEST_F(HandlerFixture, BackdropDrawsFromTheRequestAndStopsAtTheOutAnimation) {
    auto* h = Make("Fill", {}, [](TweenHandler& t, GameObject& o) {
        o.AddComponent<Image>();
        t.m_EffectType = e_EffectType::ImageFill;
        // As a backdrop the handler also switches the image's drawing: off in the out state, on as
        // soon as the way in is requested.
        t.mb_isBG = true;
        t.mb_WithAlphaFade = true;
        t.mf_FillVal = 0.6f;
        t.mf_AlphaVal = 0.9f;
        t.mf_Delay = 0.3f;
        t.mf_Time = 0.5f;
    });
    Image* image = h->gameObject().GetComponent<Image>();
    EXPECT_FALSE(image->enabled());
    EXPECT_EQ(image->fillAmount, 0.0f);
    EXPECT_EQ(image->alpha(), 0.0f);
    h->Call_Anim();
    EXPECT_TRUE(image->enabled()) << "before the delay has passed";
    // The 0.3 s delay plus the 0.5 s animation; fill and alpha arrive together.
    Advance(0.8);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.6f);
    EXPECT_FLOAT_EQ(image->alpha(), 0.9f);
    h->Reverse_Anim();
    // Drawing stops at once, while the fill still runs back to 0 unseen.
    EXPECT_FALSE(image->enabled());
    Advance(0.5);
    EXPECT_EQ(image->fillAmount, 0.0f);
}

TEST_F(HandlerFixture, PageGroupDrivesTheHandlersThatWereOnWhenItWasMade) {
    GameObject* group = nullptr;
    PageAnimHandler* pages = nullptr;
    TweenHandler* a = nullptr;
    {
        Engine::Batch build(engine);  // as a scene build: hooks run once the tree is complete
        group = Element("Group");
        auto add = [&](const char* name) {
            GameObject* o = Element(name, {0, 0}, group);
            auto* h = o->AddComponent<TweenHandler>();
            h->m_EffectType = e_EffectType::Scale;
            h->mf_Time = 0.2f;
            return h;
        };
        a = add("A");
        // Switched off before the batch closes and the group's hook collects its handlers, so B is
        // left out of the list.
        add("B")->gameObject().SetActive(false);
        pages = group->AddComponent<PageAnimHandler>();
    }
    // The list is ready here because the batch closed with the block above and ran the hooks.
    ASSERT_EQ(pages->Tween_Objs.size(), 1u);
    EXPECT_EQ(pages->Tween_Objs[0].Get(), a);
    pages->Call_TweenIn();
    Advance(0.2);
    // z stays 0: switching on zeroed all three axes, and growing restores x and y alone.
    EXPECT_EQ(a->transform().localScale(), glm::vec3(1, 1, 0));
    pages->Call_TweenOut();
    Advance(0.1);
    EXPECT_EQ(a->transform().localScale(), glm::vec3(0));
    // The group object stays on after its way out, unlike the Tween_LC page, which hides itself.
    EXPECT_TRUE(group->activeSelf());
}

}  // namespace
}  // namespace sw::game
