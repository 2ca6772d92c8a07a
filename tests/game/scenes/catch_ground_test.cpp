/*
 * Builds a small level for each row of a table, has the catch ground added and measures the
 * collider that results. The rows show the rule: the floor's top is the lower of the painted
 * height and the fail volume's bottom, and its width comes from the painted ground when there is
 * one, otherwise from the fail volume. With neither, there is no floor. Each row gets its own
 * engine, so nothing carries over.
 */
#include "game/scenes/catch_ground.hpp"

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/box_collider.hpp"

namespace sw::game {
namespace {

TEST(CatchGround, LiesUnderThePaintedGroundAndNeverAboveTheFailVolume) {
    struct Case {
        const char* name;
        bool painted;
        float paintedY;
        bool fail;
        float top;  // expected floor top, or NAN for no floor
        float width;
    };
    // The fail volume: centre y = -16, 6 m tall (bottom -19), 300 m wide.
    const Case cases[] = {
        {"painted ground under the fail volume", true, -20.0f, true, -20.0f, 400.0f},
        {"no painted ground", false, 0.0f, true, -19.0f, 300.0f},
        {"painted ground inside the fail volume", true, -17.0f, true, -19.0f, 400.0f},
        {"painted ground only", true, -5.0f, false, -5.0f, 400.0f},
        {"neither", false, 0.0f, false, NAN, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        GameObject* level = engine.CreateObject("Level");
        level->transform().position({10, 3, 0});  // the floor is laid in the level's frame
        if (c.painted) {
            GameObject* ground = engine.CreateObject("Ground", &level->transform());
            // The painted height is read as the surface itself: -20 gives a floor top of -20, not
            // -19.5, though the y scale is 1.
            ground->transform().localPosition({0, c.paintedY, 50});
            ground->transform().localScale({400, 1, 400});
        }
        if (c.fail) {
            GameObject* fail = engine.CreateObject("LF_Trigger", &level->transform());
            fail->transform().localPosition({0, -16, 50});
            auto* box = fail->AddComponent<BoxCollider>();
            box->isTrigger = true;
            box->size = {300, 6, 300};
        }
        AddCatchGround(*level);
        AddCatchGround(*level);  // once only
        Transform* floor = level->transform().Find(kCatchGroundName);
        if (std::isnan(c.top)) {
            EXPECT_EQ(floor, nullptr);
            continue;
        }
        ASSERT_NE(floor, nullptr);
        // Counts the painted ground, the fail volume and exactly one floor, so a second floor from
        // the repeated call would show here.
        EXPECT_EQ(level->transform().childCount(), (c.painted ? 1 : 0) + (c.fail ? 1 : 0) + 1);
        auto* box = floor->gameObject().GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->isTrigger);
        const float top = floor->localPosition().y + box->size->y * 0.5f;
        EXPECT_NEAR(top, c.top, 1e-4f);
        EXPECT_NEAR(box->size->x, c.width, 1e-3f);
        EXPECT_NEAR(floor->localPosition().z, 50.0f, 1e-4f);
    }
}

}  // namespace
}  // namespace sw::game
