#include <gtest/gtest.h>

#include "platform/tween/messages.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "tests/game/play/play_test_world.hpp"

namespace sw::game {
namespace {

struct GameplayHudTest : test::PlayWorld {};

TEST_F(GameplayHudTest, EveryButtonReachesAnOperationByItsWiredName) {
    Start();
    int buttons = 0;
    for (Button* button : engine.FindObjectsOfType<Button>(true)) {
        SCOPED_TRACE(button->gameObject().name());
        ++buttons;
        ASSERT_FALSE(button->onClick.empty());
        for (const UiCall& call : button->onClick) {
            ASSERT_TRUE(call.target);
            const MessageArg arg = call.argument.empty() ? MessageArg{} : MessageArg{call.argument};
            EXPECT_TRUE(MessageRegistry::Global().HasReceiver(*call.target, call.method, arg))
                << call.method;
        }
    }
    EXPECT_GE(buttons, 20);
}

TEST_F(GameplayHudTest, EverythingFitsA1920By1080Screen) {
    Start();
    engine.FindIncludingInactive("LoadingCanvas")->SetActive(true);  // placed when first shown
    for (GameObject* object : engine.AllObjects()) {
        const RectTransform* rect = object->GetComponent<RectTransform>();
        if (!rect) continue;
        const UiRect r = rect->WorldRect();
        SCOPED_TRACE(Engine::PathOf(*object));
        EXPECT_GE(r.min.x, -0.5f);
        EXPECT_GE(r.min.y, -0.5f);
        EXPECT_LE(r.max.x, 1920.5f);
        EXPECT_LE(r.max.y, 1080.5f);
    }
}

TEST_F(GameplayHudTest, PlayStartsOnTheControlsWithEveryPageHidden) {
    Start();
    EXPECT_TRUE(Active("RccCanvas"));
    EXPECT_TRUE(Active("OurCanvas"));
    EXPECT_FALSE(Active("LoadingCanvas"));
    for (const char* page :
         {"LevelComplete", "DoubleCoinsOffer", "LevelFaild", "Pause", "Revive", "SavepointHelp",
          "CoinsReward", "UnlockNewWorld", "UnlockSpclCar", "PlayWithSpecificCar"})
        EXPECT_FALSE(Active(page)) << page;
    EXPECT_EQ(TextOf("TotalCoinsText"), "0");
}

}  // namespace
}  // namespace sw::game
