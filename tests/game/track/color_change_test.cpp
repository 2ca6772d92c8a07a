/*
 * Steps a colour-cycling component at 60 frames a second and checks the colours it writes to the
 * Image and Text on its own object. With cycling on, the first frame sets both to transparent
 * black; they then drift linearly to an opaque target, and a new target is drawn on arrival, every
 * 0.2 s. Label builds an object with both elements, and the last test covers objects with one or
 * neither.
 */
#include "game/track/color_change.hpp"

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace sw::game::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Label {
    Engine engine;
    GameObject* object = engine.CreateObject("label");
    Image* image = object->AddComponent<Image>();
    Text* text = object->AddComponent<Text>();
    ColorChange* change = nullptr;

    explicit Label(bool cycling) {
        // Differs from the text's colour in every channel and from black, so the zero tolerance of
        // the switched-off test catches any write.
        image->color = {0.2f, 0.4f, 0.6f, 0.8f};
        text->color = {0.9f, 0.8f, 0.7f, 1.0f};
        change = object->AddComponent<ColorChange>();
        change->Is_ColorChange = cycling;
    }
};

void ExpectColor(const glm::vec4& got, const glm::vec4& expected, float eps = 1e-5f) {
    EXPECT_NEAR(glm::distance(got, expected), 0.0f, eps);
}

TEST(ColorChange, SwitchedOffItLeavesTheColoursAlone) {
    Label l(false);
    for (int i = 0; i < 30; ++i) l.engine.Frame(kFrame);
    ExpectColor(l.image->color, {0.2f, 0.4f, 0.6f, 0.8f}, 0.0f);
    ExpectColor(l.text->color, {0.9f, 0.8f, 0.7f, 1.0f}, 0.0f);
}

TEST(ColorChange, FirstFrameGoesTransparentBlackThenDriftsToEachTargetIn0_2s) {
    Label l(true);
    l.engine.Frame(kFrame);
    ExpectColor(l.image->color, glm::vec4(0), 0.0f);
    ExpectColor(l.text->color, glm::vec4(0), 0.0f);
    glm::vec4 target = l.change->targetColor();
    EXPECT_EQ(target.w, 1.0f);
    // 0.2 s at 60 frames a second is 12 frames, so the six frames below reach half the target.
    EXPECT_FLOAT_EQ(l.change->timeLeft(), 0.2f);

    // Drifting linearly from black: after k frames, k/12 of the way there.
    for (int k = 1; k <= 6; ++k) l.engine.Frame(kFrame);
    ExpectColor(l.image->color, target * 0.5f, 1e-4f);
    ExpectColor(l.text->color, l.image->color);

    int snaps = 0;
    for (int frame = 0; frame < 60; ++frame) {
        const glm::vec4 before = l.change->targetColor();
        l.engine.Frame(kFrame);
        if (l.change->targetColor() == before) continue;
        // A new colour was drawn: the element stands exactly on the one before it.
        ++snaps;
        ExpectColor(l.image->color, before, 1e-4f);
        const glm::vec4 next = l.change->targetColor();
        EXPECT_EQ(next.w, 1.0f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(next[i], 0.0f);
            EXPECT_LE(next[i], 1.0f);
        }
    }
    // One second of 0.2 s periods.
    EXPECT_GE(snaps, 4);
    // 60 frames over periods of 12 give 5 draws; rounding of the remaining time can shift one out
    // of the window, so 4 passes too.
    EXPECT_LE(snaps, 5);
}

TEST(ColorChange, AnImageOrATextAloneIsEnough) {
    Engine engine;
    // Neither Image nor Text here: the frames below must pass over it without failing.
    GameObject* bare = engine.CreateObject("bare");
    bare->AddComponent<ColorChange>()->Is_ColorChange = true;
    GameObject* word = engine.CreateObject("word");
    Text* text = word->AddComponent<Text>();
    word->AddComponent<ColorChange>()->Is_ColorChange = true;
    for (int i = 0; i < 20; ++i) engine.Frame(kFrame);
    // Past the first snap and one drift from transparent black: opaque now.
    EXPECT_NEAR(text->color.w, 1.0f, 1e-5f);
    // The static pointer holds the component added last, not the one on bare.
    EXPECT_EQ(ColorChange::myScript, word->GetComponent<ColorChange>());
}

}  // namespace
}  // namespace sw::game::test
