/*
 * Steps an Engine by hand and checks what happens in which frame: delayed calls, coroutine
 * routines, frame hooks and work posted from other threads. Time moves by the step given to Frame,
 * so a wait of 3 seconds is 180 calls at a sixtieth each and the tests never sleep. Routines run
 * inside StartRoutine up to their first wait and are resumed by later frames. Delayed calls and
 * routines belong to the component that started them, and end when its object is destroyed.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/core/engine.hpp"
#include "tests/support/recorder.hpp"

namespace sw {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Adds nothing to Component; it is there to own delayed calls.
struct Host : Component {};

TEST(GameClock, SixtyHertzFramesLandExactlyOnWholeSeconds) {
    Engine engine;
    for (int i = 0; i < 180; ++i) engine.Frame(kFrame);
    // Compared exactly on purpose: 1.0 / 60.0 has no exact binary form, so a plain running sum can
    // drift off the whole second and make a call due at 3.0 fire a frame late.
    EXPECT_EQ(engine.clock().time(), 3.0);
    EXPECT_EQ(engine.clock().frameCount(), 180);
    // Brings the total to 180 + 17820 = 18000 frames, which is 300 seconds, to show that no error
    // builds up over a long run.
    for (int i = 0; i < 180 * 99; ++i) engine.Frame(kFrame);
    EXPECT_EQ(engine.clock().time(), 300.0);
}

TEST(Scheduler, DelayedCallFiresInTheFirstFrameAtOrPastItsTime) {
    Engine engine;
    auto* host = engine.CreateObject("h")->AddComponent<Host>();
    double firedAt = -1;
    std::int64_t firedFrame = -1;
    host->Invoke("LC", 3.0, [&] {
        firedAt = engine.clock().time();
        firedFrame = engine.clock().frameCount();
    });
    // After 179 frames the time is about 2.983, just short of the delay; frame 180 lands on 3.0,
    // and a call due exactly then must fire.
    for (int i = 0; i < 179; ++i) engine.Frame(kFrame);
    EXPECT_LT(firedAt, 0) << "fired early at " << firedAt;
    EXPECT_TRUE(host->IsInvoking("LC"));
    engine.Frame(kFrame);
    EXPECT_EQ(firedFrame, 180);
    EXPECT_EQ(firedAt, 3.0);
    EXPECT_FALSE(host->IsInvoking("LC"));
}

TEST(Scheduler, CancelByNameAffectsOnlyThatNameOnThatComponent) {
    Engine engine;
    auto* a = engine.CreateObject("a")->AddComponent<Host>();
    auto* b = engine.CreateObject("b")->AddComponent<Host>();
    std::vector<std::string> fired;
    a->Invoke("X", 0.1, [&] { fired.push_back("a.X1"); });
    // A second call under the same name does not replace the first. Both are pending, and the one
    // CancelInvoke below has to remove both.
    a->Invoke("X", 0.2, [&] { fired.push_back("a.X2"); });
    a->Invoke("Y", 0.1, [&] { fired.push_back("a.Y"); });
    b->Invoke("X", 0.1, [&] { fired.push_back("b.X"); });
    a->CancelInvoke("X");
    EXPECT_FALSE(a->IsInvoking("X"));
    EXPECT_TRUE(b->IsInvoking("X"));
    // Half a second passes the latest due time, 0.2, so a cancelled call that survived would show
    // up.
    for (int i = 0; i < 30; ++i) engine.Frame(kFrame);
    EXPECT_EQ(fired, (std::vector<std::string>{"a.Y", "b.X"}));
}

TEST(Scheduler, DueCallsRunInOrderOfDueTimeAndDieWithTheirComponent) {
    Engine engine;
    auto* a = engine.CreateObject("a")->AddComponent<Host>();
    auto* doomed = engine.CreateObject("d")->AddComponent<Host>();
    std::vector<std::string> fired;
    // Asked for before the earlier one, so that order of asking and order of due time give
    // different results.
    a->Invoke("late", 0.05, [&] { fired.push_back("late"); });
    a->Invoke("early", 0.01, [&] { fired.push_back("early"); });
    doomed->Invoke("never", 0.05, [&] { fired.push_back("never"); });
    engine.Destroy(&doomed->gameObject());
    engine.Frame(0.001);  // the removal happens at the end of this frame
    // The time goes from 0.001 to 0.101, which makes both remaining calls due in the same frame;
    // the doomed one would be due as well if it had outlived its component.
    engine.Frame(0.1);
    EXPECT_EQ(fired, (std::vector<std::string>{"early", "late"}));
}

TEST(Scheduler, TimeScaleZeroFreezesEverythingButRealTime) {
    struct Probe : Component {
        int steps = 0, resumed = 0;
        void OnPhysicsStep() override { ++steps; }
        Routine Loop() {
            for (;;) {
                co_await NextFrame();
                ++resumed;
            }
        }
    };
    Engine engine;
    auto* p = engine.CreateObject("p")->AddComponent<Probe>();
    p->StartRoutine(p->Loop());
    bool fired = false;
    // Even a call with no delay waits for a frame in which game time moves.
    p->Invoke("now", 0.0, [&] { fired = true; });
    int tweenTicks = 0;
    const FrameHookHandle tweens = engine.AddFrameHook(FramePhase::Tweens, [&](double dt) {
        // Only positive steps count, so the hook may still be called with a step of zero while
        // time is frozen.
        if (dt > 0) ++tweenTicks;
    });
    engine.clock().timeScale(0.0);
    const double realBefore = engine.clock().realtimeSinceStartup();
    for (int i = 0; i < 60; ++i) engine.Frame(kFrame);
    EXPECT_EQ(engine.clock().time(), 0.0);
    EXPECT_EQ(p->steps, 0);
    EXPECT_EQ(p->resumed, 0);
    EXPECT_FALSE(fired);
    EXPECT_EQ(tweenTicks, 0);
    // Sixty frames run here in far less than a second, so this clock too must add up the steps
    // given to Frame, only without the time scale.
    EXPECT_NEAR(engine.clock().realtimeSinceStartup() - realBefore, 1.0, 1e-9);
    engine.clock().timeScale(1.0);
    engine.Frame(kFrame);
    EXPECT_TRUE(fired);
    EXPECT_EQ(p->resumed, 1);
}

// Goes through each kind of wait in turn, a time, a condition and a nested routine, and logs each
// point it reaches so that a test can tell in which frame it got there.
struct Runner : Component {
    std::vector<std::string> log;
    bool flag = false;
    Routine Waits() {
        log.push_back("start");
        co_await Seconds(0.5);
        log.push_back("after-seconds@" + std::to_string(clock().frameCount()));
        co_await Until([this] { return flag; });
        log.push_back("after-until");
        co_await Child();
        log.push_back("after-child");
    }
    Routine Child() {
        log.push_back("child");
        co_await NextFrame();
        log.push_back("child-done");
    }
};

TEST(Routines, AwaitablesResumeWhereTheySay) {
    Engine engine;
    auto* r = engine.CreateObject("r")->AddComponent<Runner>();
    RoutineHandle h = r->StartRoutine(r->Waits());
    EXPECT_EQ(r->log, (std::vector<std::string>{"start"})) << "runs at once up to its first wait";
    for (int i = 0; i < 30; ++i) engine.Frame(kFrame);
    EXPECT_EQ(r->log.back(), "after-seconds@30");
    engine.Frame(kFrame);
    EXPECT_EQ(r->log.size(), 2u) << "the condition does not hold yet";
    // The condition is looked at in the next frame, and the child then starts within that same
    // frame, running up to its own first wait.
    r->flag = true;
    engine.Frame(kFrame);
    EXPECT_EQ(r->log,
              (std::vector<std::string>{"start", "after-seconds@30", "after-until", "child"}));
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    EXPECT_EQ(r->log.back(), "after-child");
    EXPECT_FALSE(h.IsRunning());
}

TEST(Routines, DeactivatingTheObjectStopsThemButDisablingTheComponentDoesNot) {
    struct Ticker : Component {
        int ticks = 0;
        Routine Tick() {
            for (;;) {
                co_await NextFrame();
                ++ticks;
            }
        }
    };
    Engine engine;
    GameObject* parent = engine.CreateObject("parent");
    auto* t = engine.CreateObject("t", &parent->transform())->AddComponent<Ticker>();
    RoutineHandle h = t->StartRoutine(t->Tick());
    engine.Frame(kFrame);
    // A disabled component still gets its tick, making two after two frames; only the object going
    // inactive ends the routine.
    t->enabled(false);
    engine.Frame(kFrame);
    EXPECT_EQ(t->ticks, 2);
    EXPECT_TRUE(h.IsRunning());
    parent->SetActive(false);  // the child goes inactive with it
    EXPECT_FALSE(h.IsRunning());
    // Switching the object back on does not revive a stopped routine, so the count stays at 2.
    parent->SetActive(true);
    engine.Frame(kFrame);
    EXPECT_EQ(t->ticks, 2);
}

TEST(Routines, StopByHandleAndFromInsideItself) {
    struct SelfStopper : Component {
        int passes = 0;
        Routine Run() {
            for (;;) {
                ++passes;
                // The routine is stopped while its own code is running, so its frame must stay
                // valid until it reaches the wait below. After that it is not resumed, and passes
                // stays at 3 through all ten frames.
                if (passes == 3) StopAllRoutines();
                co_await NextFrame();
            }
        }
    };
    Engine engine;
    auto* s = engine.CreateObject("s")->AddComponent<SelfStopper>();
    RoutineHandle a = s->StartRoutine(s->Run());
    for (int i = 0; i < 10; ++i) engine.Frame(kFrame);
    EXPECT_EQ(s->passes, 3);
    EXPECT_FALSE(a.IsRunning());

    auto* other = engine.CreateObject("o")->AddComponent<SelfStopper>();
    RoutineHandle b = other->StartRoutine(other->Run());
    // The first pass already ran inside StartRoutine, so one pass is what remains after the stop.
    other->StopRoutine(b);
    for (int i = 0; i < 5; ++i) engine.Frame(kFrame);
    EXPECT_EQ(other->passes, 1);
}

TEST(MainThreadQueue, CallbacksFromWorkersRunOnTheNextFrame) {
    Engine engine;
    std::atomic<int> posted{0};
    int ran = 0;
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&] {
            for (int i = 0; i < 100; ++i) {
                // The counter can be a plain int because the callbacks run on the thread that
                // calls Frame, not on the workers.
                engine.mainThread().Post([&] { ++ran; });
                ++posted;
            }
        });
    }
    for (auto& t : workers) t.join();
    EXPECT_EQ(ran, 0);
    engine.Frame(kFrame);
    EXPECT_EQ(ran, 400);
}

}  // namespace
}  // namespace sw

namespace sw {
namespace {

// A routine stopped while it waits must release what its wait holds, exactly once.
TEST(Routines, StoppingAWaitingRoutineReleasesItsStateOnce) {
    struct Holder : Component {
        Routine Wait(std::shared_ptr<int> token) {
            // The condition keeps its own copy of the token and is a named local, so it lives in
            // the coroutine's frame until that frame is destroyed. The token holds 1, so the wait
            // never ends by itself.
            Until never([token] { return *token < 0; });
            co_await never;
        }
        Routine Parent(std::shared_ptr<int> token) { co_await Wait(token); }
    };
    auto token = std::make_shared<int>(1);
    {
        Engine engine;
        auto* h = engine.CreateObject("h")->AddComponent<Holder>();
        h->StartRoutine(h->Wait(token));
        // Here the token is held by an outer routine and by the one it waits for, so stopping the
        // outer one must free the inner one too.
        h->StartRoutine(h->Parent(token));
        engine.Frame(1.0 / 60.0);
        EXPECT_GT(token.use_count(), 1);
        engine.Destroy(&h->gameObject());
        engine.Frame(1.0 / 60.0);
        // One owner is left, the test's own pointer. The same count after the engine is gone shows
        // that its teardown does not release the state again.
        EXPECT_EQ(token.use_count(), 1);
    }
    EXPECT_EQ(token.use_count(), 1);
}

}  // namespace
}  // namespace sw
