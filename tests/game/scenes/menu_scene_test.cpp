#include <gtest/gtest.h>

#include "tests/support/button_wiring.hpp"
#include "tests/support/ui_style_check.hpp"

#include "game/boot/splash_ad.hpp"
#include "platform/tween/messages.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_event_system.hpp"
#include "tests/game/menus/menu_test_scene.hpp"

namespace sw::game {
namespace {

struct MenuSceneTest : test::MenuScene {};

TEST_F(MenuSceneTest, EveryButtonReachesAnOperationByItsWiredName) {
    Open();
    EXPECT_GE(sw::test::ExpectEveryButtonWired(engine),
              70);  // 50 levels, 5 worlds and the pages' own
}

TEST_F(MenuSceneTest, EveryButtonIsDrawnInTheGamesStyle) {
    Open();
    EXPECT_GE(sw::test::ExpectEveryButtonStyled(engine), 70);
}

// Every drawn element lies on the screen, except the level map and the world list, which
// are wider than the screen by design and scroll.
void ExpectOnScreen(Engine& engine) {
    for (GameObject* object : engine.AllObjects()) {
        const RectTransform* rect = object->GetComponent<RectTransform>();
        if (!rect || !object->activeInHierarchy()) continue;
        const std::string path = Engine::PathOf(*object);
        if (path.find("/LevelMap") != std::string::npos ||
            path.find("/WorldListContent") != std::string::npos)
            continue;
        SCOPED_TRACE(path);
        const UiRect r = rect->WorldRect();
        EXPECT_GE(r.min.x, -0.5f);
        EXPECT_GE(r.min.y, -0.5f);
        EXPECT_LE(r.max.x, 1920.5f);
        EXPECT_LE(r.max.y, 1080.5f);
    }
}

TEST_F(MenuSceneTest, EveryPageFitsA1920By1080Screen) {
    Open();
    for (const char* page : {"Menu", "Settings", "Garage", "LevelSelection", "Gift"}) {
        SCOPED_TRACE(page);
        menu().Menu_Action(page);
        Advance(1.5);
        ExpectOnScreen(engine);
    }
    levels().SelectLevelsInWorld(1);
    Find("LoadingCanvas")->SetActive(true);
    Find("DailyRewardPannel")->SetActive(true);
    Advance(0.5);
    ExpectOnScreen(engine);
}

TEST_F(MenuSceneTest, TheBootsTestModeOpensEveryWorldOnAMenuThatIsUp) {
    GameObject* boot = engine.CreateObject("SplashAd");
    boot->SetActive(false);  // the flag is scene data: set before the splash starts
    boot->AddComponent<SplashAd>()->testMode = true;
    boot->SetActive(true);
    Open();
    menu().Menu_Action("LevelSelection");
    EXPECT_FALSE(Pressable("World5Btn"));
    Advance(5.0);
    for (int w = 1; w <= 5; ++w) EXPECT_TRUE(Pressable("World" + std::to_string(w) + "Btn")) << w;
    EXPECT_FALSE(Find("World5Lock")->activeSelf());
}

TEST_F(MenuSceneTest, AFingerFlicksTheWorldListOnToTheNextWorld) {
    SeedWelcomedPlayer();
    Open();
    menu().Menu_Action("LevelSelection");
    Advance(0.5);
    GameObject* content = Find("WorldListContent");
    const float start = content->transform().localPosition().x;
    // Down on the first card, eight quick steps of 50 units to the left, up.
    UiEventSystem& ui = UiEventSystem::For(engine);
    const glm::vec2 at = Find("WorldList")->GetComponent<RectTransform>()->WorldRect().center();
    ui.PointerDown(at);
    for (int i = 1; i <= 8; ++i) {
        engine.Frame(kFrame);
        ui.PointerMove(at - glm::vec2(50.0f * static_cast<float>(i), 0.0f));
    }
    ui.PointerUp(at - glm::vec2(400.0f, 0.0f));
    EXPECT_LT(content->transform().localPosition().x, start);
    Advance(3.0);
    // The second world sits in the middle: the first's slot less one card.
    EXPECT_NEAR(content->transform().localPosition().x, start - 420.0f, 1.0f);
    EXPECT_FALSE(Pressable("World2Btn"));  // still locked: moving it near opens nothing
}

}  // namespace
}  // namespace sw::game
