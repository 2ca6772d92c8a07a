/*
 * Checks the dance movement in two layers. DanceMove turns a state and a time into a matrix, which
 * is sampled on points of a standing figure; DanceOffsets gathers the animators of a running
 * engine and gives a correction for each transform. The second test advances the engine before
 * gathering, because the pose follows the game's clock.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "frontend/desktop/dance_offsets.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/animator.hpp"

namespace sw {
namespace {

glm::vec3 Moved(const glm::mat4& m, glm::vec3 p) {
    return glm::vec3(m * glm::vec4(p, 1.0f));
}

TEST(DanceMove, EachStateMovesDifferentlyStaysAboveTheGroundAndOthersStandStill) {
    const glm::vec3 head(0, 1.7f, 0), hand(0.4f, 1.2f, 0.1f);
    // Over two seconds each dance's path of the head and hand differs from the others'.
    std::vector<std::vector<glm::vec3>> paths;
    for (int state = 1; state <= 4; ++state) {
        SCOPED_TRACE(state);
        std::vector<glm::vec3> path;
        float reach = 0.0f;
        // Each state is sampled at the same times and adds head then hand, so equal indices in two
        // paths mean the same point at the same moment.
        for (float t = 0; t < 2.0f; t += 0.05f) {
            const glm::mat4 m = DanceMove(state, t);
            EXPECT_GE(Moved(m, glm::vec3(0)).y, -1e-5f) << "feet never sink into the ground";
            path.push_back(Moved(m, head));
            path.push_back(Moved(m, hand));
            reach = std::max(reach, glm::length(Moved(m, head) - head));
        }
        EXPECT_GT(reach, 0.05f) << "it moves";
        EXPECT_LT(reach, 0.8f) << "it stays in place";
        for (const auto& other : paths) {
            // The largest gap counts, so two dances may cross or briefly agree as long as they are
            // over 5 cm apart at some moment.
            float apart = 0;
            for (size_t i = 0; i < path.size(); ++i)
                apart = std::max(apart, glm::length(path[i] - other[i]));
            EXPECT_GT(apart, 0.05f);
        }
        paths.push_back(path);
    }
    // States outside 1 to 4 must give exactly the identity, not merely a small movement.
    for (int state : {0, -1, 5}) EXPECT_EQ(DanceMove(state, 0.37f), glm::mat4(1.0f)) << state;
}

TEST(DanceOffsets, OnlyEnabledAnimatorsWithADanceStateMoveAndCarryTheirChildren) {
    Engine engine;
    // State 0 leaves DanceState unset. The quarter turn and the places away from the origin expose
    // a correction made about the wrong point: a turn about the world origin would swing the fan's
    // feet away from x = 10.
    auto dancer = [&](const char* name, glm::vec3 at, int state) {
        GameObject* o = engine.CreateObject(name);
        o->transform().position(at);
        o->transform().rotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        auto* a = o->AddComponent<Animator>();
        if (state) a->SetInteger("DanceState", state);
        return o;
    };
    GameObject* fan = dancer("Fan", {10, 0, 0}, 1);
    GameObject* arm = engine.CreateObject("Arm", &fan->transform());
    GameObject* idle = dancer("Idle", {0, 0, 0}, 0);
    GameObject* off = dancer("Off", {5, 0, 0}, 2);
    // It keeps dance state 2, so only the disabled animator can explain its identity correction.
    off->GetComponent<Animator>()->enabled(false);

    // Find a moment when the hopping fan is off the ground.
    bool lifted = false;
    // Allows up to one second of game time and stops at the first frame with the feet more than 5
    // cm up.
    for (int frame = 0; frame < 60 && !lifted; ++frame) {
        engine.Frame(1.0 / 60.0);
        DanceOffsets dances;
        dances.Gather(engine);
        EXPECT_EQ(dances.CorrectionOf(idle->transform()), glm::mat4(1.0f));
        EXPECT_EQ(dances.CorrectionOf(off->transform()), glm::mat4(1.0f));
        const glm::mat4 c = dances.CorrectionOf(fan->transform());
        EXPECT_EQ(dances.CorrectionOf(arm->transform()), c);
        const glm::vec3 feet = Moved(c, fan->transform().position());
        EXPECT_NEAR(feet.x, 10.0f, 1e-4f) << "hops on the spot";
        lifted = feet.y > 0.05f;
    }
    EXPECT_TRUE(lifted);

    // Time stands still with the game: the same pose frame after frame.
    engine.clock().timeScale(0.0);
    // Two separate objects gather on either side of a frame, so the equal result comes from the
    // stopped clock and not from a kept value.
    DanceOffsets a, b;
    a.Gather(engine);
    engine.Frame(1.0 / 60.0);
    b.Gather(engine);
    EXPECT_EQ(a.CorrectionOf(fan->transform()), b.CorrectionOf(fan->transform()));
}

}  // namespace
}  // namespace sw
