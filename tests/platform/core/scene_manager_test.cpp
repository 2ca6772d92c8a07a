/*
 * Drives scene changes through an Engine that has three small scenes, S0 to S2, each of which
 * creates one root object named after itself. A request made through LoadScene or LoadSceneAsync
 * is carried out by later calls to Frame, so the tests ask, run frames and then read the active
 * scene or the list the loaded listener fills. An asynchronous load also returns an operation,
 * whose progress and activation gate are worked between frames.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "tests/support/expect_errors.hpp"

namespace sw {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct SceneFixture : ::testing::Test {
    Engine engine;
    std::vector<std::string> loaded;
    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            std::string name = "S";
            name += std::to_string(i);
            engine.scenes().Register(name, i,
                                     [name](Engine& e) { e.CreateObject(name + "-root"); });
        }
        // Each load is noted as name#index, so the scene loaded second with index 1 reads S1#1,
        // and both the order and the number of loads can be compared at once.
        engine.scenes().AddLoadedListener(
            [this](const std::string& n, int i) { loaded.push_back(n + "#" + std::to_string(i)); });
    }
};

TEST_F(SceneFixture, LoadRequestedDuringAFrameTakesEffectAtTheStartOfTheNext) {
    struct Requester : Component {
        bool requested = false;
        void OnUpdate() override {
            if (requested) return;
            requested = true;
            engine().scenes().LoadScene("S1");
        }
    };
    engine.scenes().LoadScene(0);
    engine.Frame(kFrame);
    engine.CreateObject("req")->AddComponent<Requester>();
    engine.Frame(kFrame);  // requests in OnUpdate
    EXPECT_EQ(engine.scenes().activeSceneName(), "S0");
    EXPECT_NE(engine.Find("S0-root"), nullptr);
    engine.Frame(kFrame);
    EXPECT_EQ(engine.scenes().activeSceneName(), "S1");
    EXPECT_EQ(engine.scenes().activeSceneBuildIndex(), 1);
    EXPECT_EQ(engine.Find("S0-root"), nullptr);
    EXPECT_EQ(loaded, (std::vector<std::string>{"S0#0", "S1#1"}));
}

TEST_F(SceneFixture, TheLastRequestOfAFrameWins) {
    engine.scenes().LoadScene("S1");
    engine.scenes().LoadScene(2);
    engine.Frame(kFrame);
    // S1 is missing because the second request replaced the first; requests do not queue up.
    EXPECT_EQ(loaded, (std::vector<std::string>{"S2#2"}));
    sw::test::ExpectErrors expected("scene \"nowhere\" is not in the build list");
    engine.scenes().LoadScene("nowhere");  // logged and ignored
    engine.Frame(kFrame);
    EXPECT_EQ(engine.scenes().activeSceneName(), "S2");
}

TEST_F(SceneFixture, AsyncGateHoldsAReadyTargetAtNinetyPercent) {
    engine.scenes().LoadScene(0);
    engine.Frame(kFrame);
    auto op = engine.scenes().LoadSceneAsync("S1");
    ASSERT_TRUE(op);
    // The gate has to be shut before any frame runs, or the load could finish and switch scenes by
    // itself.
    op->allowSceneActivation = false;
    double last = 0;
    for (int i = 0; i < 20; ++i) {
        engine.Frame(kFrame);
        EXPECT_GE(op->progress(), last);
        last = op->progress();
    }
    EXPECT_DOUBLE_EQ(op->progress(), 0.9);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(engine.scenes().activeSceneName(), "S0");
    op->allowSceneActivation = true;
    engine.Frame(kFrame);
    EXPECT_EQ(engine.scenes().activeSceneName(), "S1");
    EXPECT_TRUE(op->isDone());
    EXPECT_DOUBLE_EQ(op->progress(), 1.0);
}

TEST_F(SceneFixture, AsyncProgressRisesOverSeveralFramesBeforeTheSwitch) {
    auto op = engine.scenes().LoadSceneAsync(1);
    std::vector<double> seen;
    // The limit of 20 frames turns a load that never finishes into a failed assertion instead of
    // an endless loop.
    while (!op->isDone() && seen.size() < 20) {
        engine.Frame(kFrame);
        seen.push_back(op->progress());
    }
    ASSERT_TRUE(op->isDone());
    EXPECT_GE(seen.size(), 3u);
    EXPECT_LT(seen.front(), 0.9);
}

}  // namespace
}  // namespace sw
