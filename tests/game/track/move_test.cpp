/*
 * Drives a camera rig along an endless road and checks which tile copies are switched on, where,
 * and in what order. Road builds inactive templates, a rig with a child camera, and the Move
 * component that lays pooled copies of the templates; Laid and TileObjects then read the scene
 * back by object name. The tests cover the first two tiles, a long drive, one very long frame, and
 * a single template, which is refused with an error.
 */
#include "game/track/move.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object_pool.hpp"
#include "platform/render/camera.hpp"
#include "tests/support/expect_errors.hpp"

namespace sw::game::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

/// A menu backdrop: a camera rig driving down a road made of `templates` tile templates.
struct Road {
    Engine engine;
    std::vector<GameObject*> templates;
    GameObject* rig = engine.CreateObject("rig");
    Move* move = nullptr;

    Road(int templateCount, float speed) {
        for (int i = 0; i < templateCount; ++i) {
            GameObject* t = engine.CreateObject("Tile" + std::to_string(i));
            // Templates stay inactive, which is how Laid tells them from the copies in use.
            t->SetActive(false);
            templates.push_back(t);
        }
        GameObject* eye = engine.CreateObject("eye", &rig->transform());
        eye->tag("MainCamera");
        eye->AddComponent<Camera>();
        // The camera trails the rig by 10, which is why the last check of the driving test
        // subtracts 10 from the rig's z.
        eye->transform().localPosition({0, 5, -10});
        move = rig->AddComponent<Move>();
        move->speed = speed;
        for (GameObject* t : templates) move->Tiles.emplace_back(t);
    }
    /// Every switched-on tile copy by its z.
    std::map<float, GameObject*> Laid() const {
        // Keyed by z, so two active tiles on the same spot would show up as one.
        std::map<float, GameObject*> out;
        for (GameObject* o : engine.AllObjects()) {
            if (o->name().rfind("Tile", 0) != 0 || !o->activeSelf()) continue;
            out[o->transform().position().z] = o;
        }
        return out;
    }
    // Counts templates and copies, active or not, so a leak or a loss shows even when the road
    // looks right.
    int TileObjects() const {
        int n = 0;
        for (GameObject* o : engine.AllObjects()) n += o->name().rfind("Tile", 0) == 0;
        return n;
    }
};

TEST(Move, StartsWithTwoTilesFiftyApartFromTheOrigin) {
    Road road(3, 0);
    road.engine.Frame(kFrame);
    const auto laid = road.Laid();
    ASSERT_EQ(laid.size(), 2u);
    EXPECT_EQ(laid.begin()->first, 0.0f);
    EXPECT_EQ(std::next(laid.begin())->first, 50.0f);
    for (const auto& [z, tile] : laid) {
        EXPECT_EQ(tile->transform().position(), glm::vec3(0, 0, z));
        EXPECT_EQ(tile->transform().rotation(), glm::quat(1, 0, 0, 0));
    }
    // zPos is where the next tile goes: two tiles of 50 from 0 leave it at 100.
    EXPECT_EQ(road.move->zPos(), 100.0f);
    // The templates themselves are never laid.
    for (GameObject* t : road.templates) EXPECT_FALSE(t->activeSelf());
}

TEST(Move, TheRoadKeepsAHundredAheadWithNoTwoNeighboursAlikeFromPooledCopies) {
    // Two templates are the tightest case, as the no-repeat rule then forces strict alternation.
    for (const int templateCount : {2, 3, 5}) {
        SCOPED_TRACE(templateCount);
        Road road(templateCount, 40);
        // With 3 templates that is 3 originals plus 3 × kCopiesPerTemplate copies, and it must not
        // change while driving.
        const int objects = templateCount * (1 + Move::kCopiesPerTemplate);
        std::map<float, std::string> sequence;  // template of each tile, by z
        for (int frame = 0; frame < 60 * 20; ++frame) {
            road.engine.Frame(kFrame);
            const float z = road.rig->transform().position().z;
            // The slack is one frame of travel, 40 / 60 or about 0.67 units.
            ASSERT_GE(road.move->zPos(), z + 100.0f - 40.0f * kFrame) << "frame " << frame;
            for (const auto& [at, tile] : road.Laid()) {
                const auto [it, fresh] = sequence.emplace(at, tile->name());
                // A tile stays one template until the pool lays that copy elsewhere.
                if (!fresh && it->second != tile->name()) {
                    // 25 is half the tile spacing: the tile's far edge must be behind the rig
                    // before its spot may change template.
                    ASSERT_LT(at + 25.0f, z) << "a tile ahead of the camera was replaced";
                    it->second = tile->name();
                }
            }
            ASSERT_EQ(road.TileObjects(), objects) << "the road made or lost tiles";
        }
        // 20 s at 40/s is 800 units: tiles every 50 from 0 to past 900.
        float expectedZ = 0;
        std::string previous;
        for (const auto& [at, name] : sequence) {
            EXPECT_EQ(at, expectedZ);
            EXPECT_NE(name, previous) << "at z " << at;
            previous = name;
            expectedZ += 50;
        }
        EXPECT_GE(expectedZ, 900.0f);
        // Copies far behind the camera are switched off.
        for (const auto& [at, tile] : road.Laid())
            EXPECT_GE(at + 25.0f, road.rig->transform().position().z - 10.0f);
    }
}

TEST(Move, ALongFrameStillLeavesTheRoadAHundredAhead) {
    Road road(3, 2000);
    road.engine.Frame(kFrame);
    road.engine.Frame(0.1);  // 200 units in one frame
    road.engine.Frame(kFrame);
    // The road is laid before the rig moves on in the same frame.
    EXPECT_GE(road.move->zPos(), road.rig->transform().position().z + 100.0f - 2000.0f * kFrame);
}

TEST(Move, OneTemplateCannotMakeARoadAndSaysSo) {
    sw::test::ExpectErrors expected({"an endless road needs at least"});
    std::vector<std::string> errors;
    const int listener = Log::AddListener([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    // The error is expected, so it is kept out of the test output; the listener still receives it.
    Log::SetStderrEnabled(false);
    {
        Road road(1, 40);
        for (int i = 0; i < 60; ++i) road.engine.Frame(kFrame);
        EXPECT_TRUE(road.Laid().empty());
    }
    Log::SetStderrEnabled(true);
    Log::RemoveListener(listener);
    // Sixty frames but one message: the error is reported once, not per frame.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("rig"), std::string::npos);
    EXPECT_NE(errors[0].find("\"Tiles\""), std::string::npos);
}

}  // namespace
}  // namespace sw::game::test
