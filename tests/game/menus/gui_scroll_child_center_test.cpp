#include <gtest/gtest.h>

#include "game/menus/gui_scroll_child_center.hpp"
#include "platform/ui/grid_layout.hpp"
#include "tests/game/ui/ui_test_scene.hpp"

namespace sw::game {
namespace {

// Five children in cells 100 wide: child i is centred with the container at −50 − 100·i.
struct SnapList : test::UiScene {
    GameObject* content = Element("Content");
    GUI_ScrollChildCenter* list = nullptr;

    SnapList() {
        content->AddComponent<GridLayout>()->cellSize = {100, 100};
        for (int i = 0; i < 5; ++i) Element("Child" + std::to_string(i), {0, 0}, content);
        list = Element("List")->AddComponent<GUI_ScrollChildCenter>();
        list->content = Ref<GameObject>(content);
        engine.Frame(kFrame);
    }
    float X() const { return content->transform().localPosition().x; }
    void Place(float x) { content->transform().localPosition({x, 0, 0}); }
};

TEST(GuiScrollChildCenter, TheLastDragStepDecidesWhichChildTheListSettlesOn) {
    struct Case {
        const char* name;
        float step;    // pixels, the last drag step
        float target;  // the slot it settles on, the container between slots 1 and 2
    };
    const Case cases[] = {
        {"9 px left settles back right", -9, -150},
        {"10 px left carries on left", -10, -250},
        {"9 px right settles back left", 9, -250},
        {"10 px right carries on right", 10, -150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SnapList s;
        s.list->BeginDrag({500, 300});
        s.list->Drag({500 + c.step, 300});
        s.Place(-200);  // the drag's movement depends on the frame; the rule on where it is
        s.list->EndDrag({500 + c.step, 300});
        EXPECT_FALSE(s.list->isDraging);
        EXPECT_FLOAT_EQ(s.list->targetPosition.x, c.target);
        s.Advance(3.0);
        EXPECT_NEAR(s.X(), c.target, 0.5f);
    }
}

TEST(GuiScrollChildCenter, DragsMoveTheContainerAndNothingSnapsBeforeTheFirstRelease) {
    SnapList s;
    s.Place(-120);
    s.Advance(1.0);
    EXPECT_FLOAT_EQ(s.X(), -120);  // the scene's own placement stands
    s.list->BeginDrag({500, 300});
    s.engine.Frame(test::UiScene::kFrame);
    s.list->Drag({530, 300});
    EXPECT_NEAR(s.X(), -120 + 40.0f * 30 * test::UiScene::kFrame, 1e-3);
    EXPECT_FLOAT_EQ(s.list->currentMoveSpeed, 30);
}

TEST(GuiScrollChildCenter, TargetsOutsideTheChildrenClampToTheEnds) {
    SnapList s;
    EXPECT_EQ(s.list->GetTargetPosition(-1), glm::vec3(-50, 0, 0));
    EXPECT_EQ(s.list->GetTargetPosition(2), glm::vec3(-250, 0, 0));
    EXPECT_EQ(s.list->GetTargetPosition(5), glm::vec3(-500, 0, 0));
    // Past the last child a fast drag settles on the last one.
    s.list->BeginDrag({0, 0});
    s.list->Drag({-40, 0});
    s.Place(-900);
    s.list->EndDrag({-40, 0});
    EXPECT_FLOAT_EQ(s.list->targetPosition.x, -450);
}

}  // namespace
}  // namespace sw::game
