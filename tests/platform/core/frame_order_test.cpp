#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "tests/support/recorder.hpp"

namespace sw {
namespace {

using test::Journal;

constexpr double kFrame = 1.0 / 60.0;

// Writes one journal entry at every point of the frame it can observe.
class PhaseProbe : public Component {
  public:
    Journal* j = nullptr;
    void OnStart() override {
        StartRoutine(FrameWaiter());
        StartRoutine(StepWaiter());
        StartRoutine(EndWaiter());
    }
    void OnPhysicsStep() override { j->Add("physics-step"); }
    void OnUpdate() override {
        j->Add("update");
        Invoke("Call", 0.0, [this] { j->Add("invoke"); });
    }
    void OnLateUpdate() override { j->Add("late-update"); }
    Routine FrameWaiter() {
        for (;;) {
            co_await NextFrame();
            j->Add("routine-frame");
        }
    }
    Routine StepWaiter() {
        for (;;) {
            co_await NextPhysicsStep();
            j->Add("routine-step");
        }
    }
    Routine EndWaiter() {
        for (;;) {
            co_await EndOfFrame();
            j->Add("routine-end");
        }
    }
};

class World : public PhysicsStepper {
  public:
    Journal* j = nullptr;
    void Step(double) override { j->Add("world-step"); }
};

TEST(FrameOrder, PhasesRunInTheDocumentedOrder) {
    Journal j;  // outlives the engine, whose shutdown still writes to it
    Engine engine;
    auto world = std::make_shared<World>();
    world->j = &j;
    engine.SetPhysics(world);
    const FrameHookHandle hooks[] = {
        engine.AddFrameHook(FramePhase::Input, [&](double) { j.Add("input"); }),
        engine.AddFrameHook(FramePhase::Tweens, [&](double) { j.Add("tweens"); }),
        engine.AddFrameHook(FramePhase::Pool, [&](double) { j.Add("pool"); }),
        engine.AddFrameHook(FramePhase::Draw, [&](double) { j.Add("draw"); }),
    };
    engine.scenes().Register(
        "S", 0, [&](Engine& e) { e.CreateObject("probe")->AddComponent<PhaseProbe>()->j = &j; });
    engine.scenes().LoadScene(0);
    engine.Frame(kFrame);  // builds the scene; starts the routines
    engine.mainThread().Post([&] { j.Add("main-thread"); });
    j.Clear();
    engine.Frame(0.02);  // exactly one physics step
    EXPECT_EQ(j.entries,
              (std::vector<std::string>{"input", "main-thread", "physics-step", "routine-step",
                                        "world-step", "update", "invoke", "routine-frame", "tweens",
                                        "pool", "late-update", "draw", "routine-end"}));
}

TEST(FrameOrder, DeltaTimeReadsTheStepLengthInsidePhysicsSteps) {
    struct Reader : Component {
        double inStep = -1, inUpdate = -1;
        void OnPhysicsStep() override { inStep = clock().deltaTime(); }
        void OnUpdate() override { inUpdate = clock().deltaTime(); }
    };
    Engine engine;
    auto* r = engine.CreateObject("r")->AddComponent<Reader>();
    engine.Frame(0.05);
    EXPECT_DOUBLE_EQ(r->inStep, 0.02);
    EXPECT_DOUBLE_EQ(r->inUpdate, 0.05);
}

TEST(FrameOrder, PhysicsStepsFollowTheAccumulatedScaledTime) {
    struct Counter : Component {
        int steps = 0;
        void OnPhysicsStep() override { ++steps; }
    };
    Engine engine;
    auto* c = engine.CreateObject("c")->AddComponent<Counter>();
    for (int i = 0; i < 60; ++i) engine.Frame(kFrame);
    EXPECT_EQ(c->steps, 50);  // one second of 0.02 s steps
    engine.clock().timeScale(0.5);
    for (int i = 0; i < 60; ++i) engine.Frame(kFrame);
    EXPECT_EQ(c->steps, 75);
}

// The frame walks only the components whose types override a hook; an override that a
// type inherits from a base of its own, or one made without its type being known (as the
// blueprint loader's factories and plain AddComponentOfType callers do), must still run.
TEST(FrameOrder, InheritedAndUntypedHooksStillRun) {
    struct Base : Component {
        int updates = 0, lateUpdates = 0, steps = 0;
        void OnUpdate() override { ++updates; }
        void OnLateUpdate() override { ++lateUpdates; }
        void OnPhysicsStep() override { ++steps; }
    };
    struct Derived : Base {};
    struct Quiet : Component {};
    Engine engine;
    GameObject* object = engine.CreateObject("o");
    auto* derived = object->AddComponent<Derived>();
    auto* untyped = static_cast<Base*>(object->AddComponentOfType(std::make_unique<Derived>()));
    object->AddComponent<Quiet>();
    for (int i = 0; i < 60; ++i) engine.Frame(kFrame);
    for (Base* b : {static_cast<Base*>(derived), untyped}) {
        EXPECT_EQ(b->updates, 60);
        EXPECT_EQ(b->lateUpdates, 60);
        EXPECT_EQ(b->steps, 50);
    }
    EXPECT_EQ(FrameHooksOf<Quiet>(), 0);
    EXPECT_EQ(FrameHooksOf<Derived>(), kAllFrameHooks);
}

}  // namespace
}  // namespace sw
