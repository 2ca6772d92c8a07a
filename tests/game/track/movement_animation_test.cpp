#include "game/track/movement_animation.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/core/blueprint.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "tests/support/expect_errors.hpp"

namespace sw::game::test {
namespace {

using Motion = MovementAnimation::TypeOfMotion;

// A kinematic platform with a mover, stepped at 60 frames a second. With the default pace
// (SpeedOfRotandLinear 2) and no curve, a leg is five frames: progress 0.2, 0.4 ... 1.
struct MoverWorld : ::testing::Test {
    static constexpr double kFrame = 1.0 / 60.0;

    Engine engine;
    PhysicsWorld& physics = PhysicsWorld::For(engine);
    GameObject* platform = nullptr;
    MovementAnimation* mover = nullptr;

    void SetUp() override { engine.Frame(kFrame); }

    /// A platform at (0, 1, 0) travelling 3 along +x; `configure` sets the fields before it
    /// is created; it starts disabled unless `enabled`.
    void Make(const std::function<void(MovementAnimation&)>& configure, bool enabled = false) {
        Engine::Batch batch(engine);
        platform = engine.CreateObject("Platform");
        platform->transform().position({0, 1, 0});
        platform->AddComponent<Rigidbody>()->isKinematic = true;
        mover = platform->AddComponent<MovementAnimation>();
        mover->enabled(enabled);
        if (configure) configure(*mover);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    void Run(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }
    float X() const { return platform->transform().position().x; }
    void Reenable() {
        mover->enabled(false);
        mover->enabled(true);
    }
};

TEST_F(MoverWorld, OneShotRunsOneLegPausesTwiceAndWaitsForRestartAndANewEnable) {
    Make([](MovementAnimation& m) {
        m.Loop = false;
        m.delay = 0.5f;
    });
    EXPECT_FLOAT_EQ(mover->EndPosition().x, 3.0f);
    mover->enabled(true);
    EXPECT_TRUE(mover->Amready());
    Frames(4);  // the first step ran on enabling
    EXPECT_FLOAT_EQ(X(), 3.0f);
    Run(0.9);  // past the first pause, inside the second
    EXPECT_TRUE(mover->IsMoving());
    EXPECT_FALSE(mover->IsLooping());
    Run(0.2);
    EXPECT_FALSE(mover->IsMoving());
    Run(3.0);
    EXPECT_FLOAT_EQ(X(), 3.0f);

    Reenable();  // a finished one-shot is not re-armed by enabling
    Run(1.0);
    EXPECT_FALSE(mover->IsMoving());
    EXPECT_FLOAT_EQ(X(), 3.0f);

    mover->Restart();
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_TRUE(mover->IsLooping());
    EXPECT_FALSE(mover->Amready());
    Run(1.0);  // still enabled, but only a new enable starts it
    EXPECT_FLOAT_EQ(X(), 0.0f);
    Reenable();
    Frames(4);
    EXPECT_FLOAT_EQ(X(), 3.0f);
}

TEST_F(MoverWorld, RestartBeforeTheMovementEverRanDoesNothing) {
    Make(nullptr);
    platform->transform().position({5, 1, 0});
    mover->Restart();
    EXPECT_FLOAT_EQ(X(), 5.0f);
    EXPECT_FALSE(mover->Amready());
    mover->Restart();
    EXPECT_FLOAT_EQ(X(), 5.0f);
}

TEST_F(MoverWorld, LoopingGoesThereAndBackWithAPauseAtEachEndAndRestartStopsIt) {
    Make([](MovementAnimation& m) { m.delay = 0.25f; }, true);
    const float forward[] = {0.6f, 1.2f, 1.8f, 2.4f, 3.0f};
    EXPECT_NEAR(X(), forward[0], 1e-5f);
    for (int i = 1; i < 5; ++i) {
        Frames(1);
        EXPECT_NEAR(X(), forward[i], 1e-5f) << "frame " << i;
    }
    // Far end: it holds for the delay, then comes back all the way and holds again.
    int held = 0;
    while (X() == 3.0f && held < 100) {
        Frames(1);
        ++held;
    }
    EXPECT_NEAR(held * kFrame, 0.25, 1.5 * kFrame);
    int back = 0;
    while (X() > 0.0f && back < 100) {
        Frames(1);
        ++back;
    }
    EXPECT_LE(back, 5);
    EXPECT_EQ(X(), 0.0f);
    Run(0.2);
    EXPECT_EQ(X(), 0.0f);
    Run(0.1);
    EXPECT_GT(X(), 0.5f);  // the next forward leg
    mover->Restart();
    EXPECT_FLOAT_EQ(X(), 0.0f);
    Run(1.0);
    EXPECT_FLOAT_EQ(X(), 0.0f);
}

TEST_F(MoverWorld, ReenablingMidLegRestartsTheLegFromItsOwnStartPoint) {
    // A looping Linear mover takes its leg from the start point and so jumps back towards
    // it; the others take each step from where they stand and go on.
    struct Case {
        const char* name;
        Motion type;
        bool loop;
        bool jumpsBack;
    };
    for (const Case c : {Case{"looping Linear", Motion::Linear, true, true},
                         Case{"one-shot Linear", Motion::Linear, false, false},
                         Case{"LinearAndRotation", Motion::LinearAndRotation, true, false}}) {
        SCOPED_TRACE(c.name);
        Make([&](MovementAnimation& m) {
            m.movementType = c.type;
            m.Loop = c.loop;
        });
        mover->enabled(true);
        Frames(2);
        const float before = X();
        ASSERT_GT(before, 1.0f);
        Reenable();
        if (c.jumpsBack)
            EXPECT_NEAR(X(), 0.6f, 1e-5f);
        else
            EXPECT_GT(X(), before);
        engine.Destroy(platform);
        Frames(1);
    }
}

TEST_F(MoverWorld, TheCurveAddsPaceAndTheAxisAndSignChooseTheWay) {
    struct Case {
        float curve;
        int frames;  // frames per leg with SpeedOfRotandLinear 0.25 (a leg of 4 on the clock)
    };
    // Each frame adds 100 × curve × dt + 0.1 to the leg clock.
    for (const Case c : {Case{0.0f, 40}, Case{0.06f, 20}, Case{0.24f, 8}}) {
        SCOPED_TRACE(c.curve);
        Make([&](MovementAnimation& m) {
            m.SpeedOfRotandLinear = 0.25f;
            m.SmoothMovementCurve = AnimationCurve::Constant(c.curve);
            m.MovementAxis = MovementAnimation::Axis::Zaxis;
            m.LinearmotionType = MovementAnimation::LinearMotion::negative;
            m.LenghtOfMovement = 6.0f;
        });
        mover->enabled(true);
        Frames(c.frames - 2);
        EXPECT_GT(platform->transform().position().z, -6.0f);
        Frames(1);
        EXPECT_NEAR(platform->transform().position().z, -6.0f, 1e-4f);
        EXPECT_FLOAT_EQ(X(), 0.0f);
        engine.Destroy(platform);
        Frames(1);
    }
}

TEST_F(MoverWorld, RotationSwingsBetweenPosesOrFollowsTheTarget) {
    GameObject* target = engine.CreateObject("Target");
    target->transform().eulerAngles({0, 90, 0});
    Make([&](MovementAnimation& m) {
        m.movementType = Motion::Rotation;
        m.rotationMotionType = MovementAnimation::RotationBehaviour::PendulamMotion;
        m.endingsRotation = Ref<Transform>(&target->transform());
    });
    mover->enabled(true);
    Frames(4);
    EXPECT_NEAR(platform->transform().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(X(), 0.0f);  // a rotation never moves
    Frames(5);
    EXPECT_NEAR(std::fmod(platform->transform().eulerAngles().y + 180.0f, 360.0f), 180.0f, 1e-3f);

    engine.Destroy(platform);
    Frames(1);
    Make([&](MovementAnimation& m) {
        m.movementType = Motion::Rotation;
        m.rotationSpeed = 6.0f;  // a tenth of the way each frame at 60 frames a second
        m.endingsRotation = Ref<Transform>(&target->transform());
    });
    mover->enabled(true);
    float last = platform->transform().eulerAngles().y;
    EXPECT_GT(last, 5.0f);
    EXPECT_LT(last, 15.0f);
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        const float now = platform->transform().eulerAngles().y;
        EXPECT_GE(now, last);  // it pauses a frame at each end of a leg
        last = now;
    }
    EXPECT_GT(last, 75.0f);
    EXPECT_LT(last, 90.0f);
}

TEST_F(MoverWorld, WithoutABodyOrWithNoPaceItStaysPut) {
    {
        Engine::Batch batch(engine);
        platform = engine.CreateObject("Decoration");
        mover = platform->AddComponent<MovementAnimation>();
    }
    Frames(10);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_FALSE(mover->IsMoving());

    Log::SetStderrEnabled(false);
    std::string logged;
    const int listener = Log::AddListener([&](LogLevel, std::string_view e) { logged += e; });
    sw::test::ExpectErrors expected({"SpeedOfRotandLinear must be above"});
    Make([](MovementAnimation& m) { m.SpeedOfRotandLinear = 0.0f; }, true);
    Log::RemoveListener(listener);
    Log::SetStderrEnabled(true);
    Frames(10);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_FALSE(mover->IsMoving());
    EXPECT_NE(logged.find("Platform: MovementAnimation.SpeedOfRotandLinear must be above 0"),
              std::string::npos)
        << logged;
}

TEST(MovementAnimationData, EnumerationsOutsideTheirListsAreRefused) {
    struct Case {
        const char* field;
        int value;
        bool taken;
    };
    for (const Case c : {Case{"movementType", 2, true}, Case{"movementType", 3, false},
                         Case{"MovementAxis", -1, false}, Case{"LinearmotionType", 2, false},
                         Case{"rotationMotionType", 1, true}}) {
        SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.value));
        Json level =
            Json::parse(R"({"name": "Ramp", "components": [{"type": "MovementAnimation"}]})");
        level["components"][0][c.field] = c.value;
        try {
            Blueprint::FromJson(level, "level07.json");
            EXPECT_TRUE(c.taken);
        } catch (const BlueprintError& e) {
            EXPECT_FALSE(c.taken);
            const std::string text = e.what();
            EXPECT_NE(text.find("level07.json"), std::string::npos) << text;
            EXPECT_NE(text.find(c.field), std::string::npos) << text;
            EXPECT_NE(text.find("got " + std::to_string(c.value)), std::string::npos) << text;
        }
    }
}

}  // namespace
}  // namespace sw::game::test
