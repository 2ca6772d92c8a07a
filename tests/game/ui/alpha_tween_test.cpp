/*
 * Fades objects through AlphaScript::AlphFade and reads back the alpha, the active state and
 * whether the AlphaTween driver is still attached. The arguments after the object are the target
 * alpha, the time, the delay, the curve and whether the object stays on at the end. Cases step the
 * scene with Advance, and some take one more frame before they expect the driver to be gone.
 */
#include <gtest/gtest.h>

#include "game/ui/alpha_script.hpp"
#include "game/ui/alpha_tween.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "tests/game/ui/ui_test_scene.hpp"

namespace sw::game {
namespace {

struct AlphaFixture : ::testing::Test, test::UiScene {
    GameObject* backdrop = Element("Backdrop");
    Image* image = backdrop->AddComponent<Image>();
};

TEST_F(AlphaFixture, FadesFromTheCurrentAlphaAndSwitchesOffWhenAsked) {
    image->color = {0.2f, 0.4f, 0.6f, 0.95f};
    backdrop->SetActive(false);
    AlphaScript::AlphFade(backdrop, 0.0f, 0.1f, 0.0f, Ease::Linear, false);
    EXPECT_TRUE(backdrop->activeSelf()) << "switched on first";
    // The flag is false for a fade that does end by switching the object off, the reverse of what
    // its name suggests.
    EXPECT_FALSE(backdrop->GetComponent<AlphaTween>()->IsNeedObjectFalse);
    Advance(0.05);
    // Half of 0.95 after half the time; the tolerance allows for whole frames.
    EXPECT_NEAR(image->alpha(), 0.475f, 0.01f);
    Advance(0.05);
    EXPECT_FALSE(backdrop->activeSelf());
    EXPECT_EQ(image->color, glm::vec4(0.2f, 0.4f, 0.6f, 0.0f));
    Advance(kFrame);
    EXPECT_EQ(backdrop->GetComponent<AlphaTween>(), nullptr);
}

TEST_F(AlphaFixture, DisabledMidFadeTheDriverGoesAndTheSwitchOffNeverHappens) {
    image->alpha(1.0f);
    AlphaScript::AlphFade(backdrop, 0.0f, 0.5f, 0.0f, Ease::Linear, false);
    Advance(0.2);
    backdrop->SetActive(false);
    Advance(kFrame);
    EXPECT_EQ(backdrop->GetComponent<AlphaTween>(), nullptr);
    backdrop->SetActive(true);
    // Wherever the broken-off fade left the alpha, it must stay exactly there.
    const float alpha = image->alpha();
    Advance(1.0);
    EXPECT_TRUE(backdrop->activeSelf());
    EXPECT_EQ(image->alpha(), alpha) << "no driver is left to take the updates";
}

// A backdrop shared by two pop-ups: one closes (fade out, switch off) as the other opens
// (fade in, stay on) in the same frame. The closing fade's end must not switch the backdrop
// off under the opened pop-up, nor end the opening fade early.
TEST_F(AlphaFixture, ALaterFadeOfTheSameObjectTakesOverFromAnEarlierOne) {
    image->alpha(0.95f);
    AlphaScript::AlphFade(backdrop, 0.0f, 0.1f, 0.0f, Ease::Linear, false);
    AlphaScript::AlphFade(backdrop, 0.95f, 0.2f, 0.0f, Ease::Linear, true);
    // Past the first fade's end at 0.1 s but short of the second's at 0.2 s, so a surviving first
    // fade would already have switched the backdrop off.
    Advance(0.15);
    EXPECT_TRUE(backdrop->activeSelf());
    EXPECT_EQ(tweens.TweensOn(*backdrop).size(), 1u) << "the earlier fade stopped";
    Advance(0.1);
    EXPECT_TRUE(backdrop->activeSelf());
    EXPECT_FLOAT_EQ(image->alpha(), 0.95f);
    Advance(kFrame);
    EXPECT_EQ(backdrop->GetComponent<AlphaTween>(), nullptr) << "both drivers gone";

    // And the other way round: the later fade closes, so it alone switches the object off.
    AlphaScript::AlphFade(backdrop, 0.5f, 0.3f, 0.0f, Ease::Linear, true);
    Advance(0.1);
    AlphaScript::AlphFade(backdrop, 0.0f, 0.1f, 0.0f, Ease::Linear, false);
    // Long enough for both fades to have ended, had the earlier one kept running.
    Advance(0.5);
    EXPECT_FALSE(backdrop->activeSelf());
    EXPECT_FLOAT_EQ(image->alpha(), 0.0f);
}

TEST_F(AlphaFixture, PicksTextBeforeImageBeforeSprite) {
    // The object now carries a text and an image; the text's alpha must move while the image keeps
    // its 0.3.
    Text* text = backdrop->AddComponent<Text>();
    text->alpha(0.0f);
    image->alpha(0.3f);
    AlphaScript::AlphFade(backdrop, 0.95f, 0.25f, 0.1f, Ease::Linear, true);
    // The 0.1 s delay plus the 0.25 s fade.
    Advance(0.35);
    EXPECT_FLOAT_EQ(text->alpha(), 0.95f);
    EXPECT_EQ(image->alpha(), 0.3f);
    EXPECT_TRUE(backdrop->activeSelf());

    // With neither text nor image on the object, the sprite's colour is what fades.
    GameObject* world = engine.CreateObject("Glow");
    auto* sprite = world->AddComponent<SpriteRenderer>();
    sprite->color.w = 1.0f;
    AlphaScript::AlphFade(world, 0.25f, 0.2f, 0.0f, Ease::Linear, true);
    Advance(0.2);
    EXPECT_FLOAT_EQ(sprite->color.w, 0.25f);
}

// No tween is made, so no completion comes to carry out the requested switch-off, and the driver
// stays on the object as well.
TEST_F(AlphaFixture, WithNothingToFadeItOnlySwitchesTheObjectOn) {
    GameObject* bare = Element("Bare");
    bare->SetActive(false);
    AlphaScript::AlphFade(bare, 0.0f, 0.1f, 0.0f, Ease::Linear, false);
    Advance(1.0);
    EXPECT_TRUE(bare->activeSelf());
    EXPECT_NE(bare->GetComponent<AlphaTween>(), nullptr)
        << "stays until the object is switched off";
    EXPECT_TRUE(tweens.TweensOn(*bare).empty());
}

}  // namespace
}  // namespace sw::game
