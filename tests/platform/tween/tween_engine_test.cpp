/*
 * Drives the tween engine through whole engine frames and checks what tweens do to an object and
 * when their callbacks run. A tween is requested on an object, waits out its delay, advances with
 * scaled game time at each frame, and delivers its end value before its completion callback. The
 * later tests cover named messages: handlers are registered per component type as the program
 * starts, and FloatMessageTo and MessageTo build tween callbacks that look them up, either on a
 * whole object or on one component.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/tween/messages.hpp"
#include "platform/tween/tween_engine.hpp"

namespace sw {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct TweenFixture : ::testing::Test {
    Engine engine;
    // Members are initialised in the order they are declared, so the engine must stay above this
    // reference and the box, which are both obtained from it.
    TweenEngine& tweens = TweenEngine::For(engine);
    GameObject* box = engine.CreateObject("box");

    void Run(double seconds) {
        // Rounds to the nearest whole frame: 0.25 seconds is 15 frames, and without the added half
        // a quotient just below 15 would give 14.
        const auto frames = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
    }
};

TEST_F(TweenFixture, ValueTweenDefaultsAreOneSecondEaseOutExpoNoDelayNoLoop) {
    tweens.Value(*box, FloatTweenDef{.from = 0, .to = 1});
    const auto info = tweens.TweensOn(*box);
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0].time, 1.0f);
    EXPECT_EQ(info[0].delay, 0.0f);
    EXPECT_EQ(info[0].ease, Ease::OutExpo);
    EXPECT_EQ(info[0].loop, LoopType::None);
    EXPECT_EQ(&TweenEngine::For(engine), &tweens) << "one tween engine per engine";
}

TEST_F(TweenFixture, LastUpdateDeliversTheEndValueBeforeCompletion) {
    std::vector<std::string> events;
    tweens.Value(*box,
                 FloatTweenDef{.from = 2,
                               .to = 0.95f,
                               .onUpdate = [&](float v) { events.push_back(std::to_string(v)); },
                               .onComplete = [&] { events.push_back("done"); },
                               .time = 0.25f,
                               .delay = 0.1f,
                               .ease = Ease::InOutBack});
    // Six frames, exactly the delay.
    Run(0.1);
    EXPECT_EQ(events.size(), 1u) << "the update at the end of the delay delivers the start";
    Run(0.25);
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.back(), "done");
    // The entry just before "done" must be the end value itself. The curve overshoots on its way,
    // so any other last update would show up as a different text.
    EXPECT_EQ(events[events.size() - 2], std::to_string(0.95f));
    // Time beyond the end shows that neither a late update nor a second completion follows.
    Run(0.5);
    EXPECT_EQ(events.back(), "done");
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenFixture, DelayedTweenStartsFromThePoseAtItsStartNotAtTheRequest) {
    tweens.ScaleTo(*box,
                   TransformTweenDef{.x = 2.0f, .time = 0.5f, .delay = 0.5f, .ease = Ease::Linear});
    Run(0.25);
    box->transform().localScale({0, 3, 3});  // changed while the tween waits
    // Of these 30 frames, 15 use up the rest of the delay and 15 cover half of the tween. Had the
    // scale of 1 at the request been the start, x would be 1.5 here.
    Run(0.5);
    EXPECT_NEAR(box->transform().localScale().x, 1.0f, 1e-4f) << "halfway from 0 to 2";
    EXPECT_EQ(box->transform().localScale().y, 3.0f) << "y and z are not driven";
    Run(0.25);
    EXPECT_EQ(box->transform().localScale(), glm::vec3(2, 3, 3));
}

TEST_F(TweenFixture, MoveFromJumpsAtTheRequestAndReturnsHome) {
    box->transform().position({10, 20, 30});
    tweens.MoveFrom(
        *box, TransformTweenDef{.y = 1000.0f, .time = 0.25f, .delay = 0.3f, .ease = Ease::OutCirc});
    // The jump does not wait for the delay, and the axes left out of the request keep their
    // values.
    EXPECT_EQ(box->transform().position(), glm::vec3(10, 1000, 30));
    Run(0.3);
    // Through the whole delay the box stays at the given value; the way home to 20 begins only
    // after it.
    EXPECT_EQ(box->transform().position().y, 1000.0f);
    Run(0.25);
    EXPECT_EQ(box->transform().position(), glm::vec3(10, 20, 30));
}

TEST_F(TweenFixture, MoveIsWorldUnlessLocal) {
    GameObject* parent = engine.CreateObject("parent");
    parent->transform().position({100, 0, 0});
    box->transform().SetParent(&parent->transform(), false);
    tweens.MoveTo(*box, TransformTweenDef{.x = 1600.0f, .time = 0.1f});
    Run(0.2);
    EXPECT_FLOAT_EQ(box->transform().position().x, 1600.0f);
    // With the parent at 100, a local 5 is a world 105, so reading both positions below shows
    // which space was driven.
    tweens.MoveTo(*box, TransformTweenDef{.x = 5.0f, .time = 0.1f, .local = true});
    Run(0.2);
    EXPECT_FLOAT_EQ(box->transform().localPosition().x, 5.0f);
    EXPECT_FLOAT_EQ(box->transform().position().x, 105.0f);
}

TEST_F(TweenFixture, RotateToTurnsTheShortWayRound) {
    box->transform().eulerAngles({0, 350, 0});
    tweens.RotateTo(*box, TransformTweenDef{.y = 10.0f, .time = 1.0f, .ease = Ease::Linear});
    // The short way from 350 to 10 is 20 degrees through 360, so the middle is 0. Going the long
    // way round would put it at 180.
    Run(0.5);
    EXPECT_NEAR(box->transform().eulerAngles().y, 0.0f, 1e-3f);
    Run(0.5);
    EXPECT_NEAR(box->transform().eulerAngles().y, 10.0f, 1e-3f);
}

TEST_F(TweenFixture, LoopAndPingPongRepeatForEverWithoutCompleting) {
    GameObject* other = engine.CreateObject("other");
    int completions = 0;
    tweens.ScaleTo(*box, TransformTweenDef{.xyz = glm::vec3(2),
                                           .time = 1.0f,
                                           .ease = Ease::Linear,
                                           .loop = LoopType::PingPong,
                                           .onComplete = [&] { ++completions; }});
    tweens.Value(
        *other,
        FloatTweenDef{.from = 0,
                      .to = 10,
                      .onUpdate = [&](float v) { other->transform().localScale(glm::vec3(v)); },
                      .time = 1.0f,
                      .ease = Ease::Linear,
                      .loop = LoopType::Loop});
    // The box starts at scale 1 and reaches 2 after one second, so half a second back it is at
    // 1.5. The other tween starts again from 0 and is halfway to 10.
    Run(1.5);
    EXPECT_NEAR(box->transform().localScale().x, 1.5f, 1e-3f) << "on its way back";
    EXPECT_NEAR(other->transform().localScale().x, 5.0f, 1e-3f) << "second run, halfway";
    // The total becomes 11.5 seconds. A there-and-back run takes two seconds, so this is the same
    // phase as at 1.5 and the scale must match again.
    Run(10.0);
    EXPECT_NEAR(box->transform().localScale().x, 1.5f, 1e-3f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.activeCount(), 2u);
}

TEST_F(TweenFixture, ZeroLengthTweenEndsAtTheNextUpdateEvenWhenLooping) {
    int completions = 0;
    tweens.ScaleTo(*box, TransformTweenDef{.x = 0.0f,
                                           .time = 0.0f,
                                           .ease = Ease::Linear,
                                           .loop = LoopType::Loop,
                                           .onComplete = [&] { ++completions; }});
    // The request alone changes nothing, even with zero length; the value arrives with the next
    // update.
    EXPECT_EQ(box->transform().localScale().x, 1.0f);
    engine.Frame(kFrame);
    EXPECT_EQ(box->transform().localScale(), glm::vec3(0, 1, 1));
    // A loop of zero length could never move on in time, so it counts as finished: it completes
    // once and is removed.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenFixture, TimeScaleZeroFreezesTweensAndTheirDelays) {
    // Lies outside the tween's range of 0 to 1, so it can only remain if no update was delivered.
    float last = -1;
    tweens.Value(*box, FloatTweenDef{.from = 0,
                                     .to = 1,
                                     .onUpdate = [&](float v) { last = v; },
                                     .time = 1.0f,
                                     .delay = 0.5f,
                                     .ease = Ease::Linear});
    tweens.ScaleTo(*box, TransformTweenDef{.x = 0.0f, .time = 0.0f});
    engine.clock().timeScale(0);
    Run(5.0);
    EXPECT_EQ(last, -1.0f);
    EXPECT_EQ(box->transform().localScale().x, 1.0f) << "even a zero-length tween waits";
    engine.clock().timeScale(1);
    // Half of this second goes to the delay, none of which passed while time stood still. The
    // other half brings the linear tween to 0.5.
    Run(1.0);
    EXPECT_NEAR(last, 0.5f, 1e-4f);
}

TEST_F(TweenFixture, StopPerObjectAndDestroyedTargetsEndSilently) {
    GameObject* other = engine.CreateObject("other");
    int updates = 0, completions = 0;
    // The counters are shared by the tweens of both objects, so a leftover tween on the box would
    // show in the totals.
    auto count = [&](float) { ++updates; };
    auto done = [&] { ++completions; };
    tweens.Value(*box, FloatTweenDef{.onUpdate = count, .onComplete = done, .time = 0.5f});
    tweens.ScaleTo(*box, TransformTweenDef{.x = 3.0f, .time = 0.5f, .onComplete = done});
    const TweenId kept =
        tweens.Value(*other, FloatTweenDef{.onUpdate = count, .onComplete = done, .time = 0.5f});
    // Ends the value tween and the scale tween of the box together, without calling their
    // completion.
    tweens.Stop(*box);
    EXPECT_TRUE(tweens.TweensOn(*box).empty());
    EXPECT_TRUE(tweens.IsRunning(kept));
    engine.Frame(kFrame);
    EXPECT_EQ(updates, 1) << "only the other object's tween runs";
    engine.Destroy(other);
    engine.Frame(kFrame);  // removal at the end of this frame; the tween still updates
    const int before = updates;
    // Runs well past the half-second length, so a tween that had outlived its target would have
    // updated and completed by now.
    Run(1.0);
    EXPECT_EQ(updates, before);
    EXPECT_EQ(completions, 0);
    // The scale tween was stopped before its first update, so the scale is still the original one.
    EXPECT_EQ(box->transform().localScale().x, 1.0f);
}

TEST_F(TweenFixture, TweensKeepRunningWhileTheirObjectIsSwitchedOff) {
    box->SetActive(false);
    tweens.ScaleTo(*box, TransformTweenDef{.xyz = glm::vec3(0.5f), .time = 0.25f});
    Run(0.5);
    EXPECT_EQ(box->transform().localScale(), glm::vec3(0.5f));
}

TEST_F(TweenFixture, TweensRequestedByACallbackStartFromTheirRequestTime) {
    std::vector<double> startedAt;
    // The callback requests itself again, so it needs a named std::function to refer to. It is
    // captured by reference and must outlive the tweens that call it.
    std::function<void()> again = [&] {
        startedAt.push_back(engine.clock().time());
        // Limits the chain to three completions: the first request and two made from inside the
        // callback.
        if (startedAt.size() < 3)
            tweens.MoveTo(*box, TransformTweenDef{.x = 1.0f, .time = 0.5f, .onComplete = again});
    };
    tweens.MoveTo(*box, TransformTweenDef{.x = 1.0f, .time = 0.5f, .onComplete = again});
    Run(2.0);
    ASSERT_EQ(startedAt.size(), 3u);
    // The tolerance is far smaller than a frame, so a follow-up tween that began one frame late,
    // and ended 1/60 second late, would fail.
    EXPECT_NEAR(startedAt[0], 0.5, 1e-9);
    EXPECT_NEAR(startedAt[1], 1.0, 1e-9);
    EXPECT_NEAR(startedAt[2], 1.5, 1e-9);
}

// Named delivery: to every component of the target with that handler, any letter case.
struct Listener : Component {
    // Must point to the test's vector before a message arrives, since both handlers write through
    // it directly.
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void Fade(float v) { log->push_back(tag + " fade " + std::to_string(v)); }
    void Done() { log->push_back(tag + " done"); }
};
// Has no registered handler, which makes it the component that messages pass by.
struct Bystander : Component {};

// The function is called on the spot to initialise the constant, so the handlers are in the global
// registry before the tests run and are registered once, not per test.
const bool kListenerMessages = [] {
    RegisterMessage("Fade", &Listener::Fade);
    RegisterMessage("OnFadeComplete", &Listener::Done);
    return true;
}();

TEST_F(TweenFixture, NamedHandlersReachEveryReceiverAndAreIgnoredWithoutOne) {
    std::vector<std::string> log;
    auto* a = box->AddComponent<Listener>();
    auto* b = box->AddComponent<Listener>();
    a->log = b->log = &log;
    a->tag = "a";
    b->tag = "b";
    GameObject* plain = engine.CreateObject("plain");
    plain->AddComponent<Bystander>();
    // With zero length, a single frame brings one update with the end value 1 and then the
    // completion. Each message goes to both listeners, in the order they were added, before the
    // next one is sent. The names differ in letter case from the registered ones on purpose.
    tweens.Value(*box, FloatTweenDef{.from = 0,
                                     .to = 1,
                                     .onUpdate = FloatMessageTo(*box, "fade"),
                                     .onComplete = MessageTo(*box, "ONFADECOMPLETE"),
                                     .time = 0.0f});
    // No component here has these handlers, so the tween must run to its end without an error and
    // without adding to the log.
    tweens.Value(*plain, FloatTweenDef{.onUpdate = FloatMessageTo(*plain, "Fade"),
                                       .onComplete = MessageTo(*plain, "OnFadeComplete"),
                                       .time = 0.0f});
    engine.Frame(kFrame);
    EXPECT_EQ(log,
              (std::vector<std::string>{"a fade " + std::to_string(1.0f),
                                        "b fade " + std::to_string(1.0f), "a done", "b done"}));
    // SendMessage returns how many handlers it called. The name matches, but a handler taking a
    // float does not accept a pair.
    EXPECT_EQ(SendMessage(*box, "Fade", glm::vec2(1, 2)), 0)
        << "a handler of another kind is not called";
}

// Two tweens driving handlers of one name on one object, each addressed to its own
// component: each hears only its own updates and its own end, also when the receiver of
// one goes away before its tween ends.
TEST_F(TweenFixture, ATweenAddressedToAComponentReachesOnlyThatComponent) {
    std::vector<std::string> log;
    auto* a = box->AddComponent<Listener>();
    auto* b = box->AddComponent<Listener>();
    auto* gone = box->AddComponent<Listener>();
    a->log = b->log = gone->log = &log;
    a->tag = "a";
    b->tag = "b";
    gone->tag = "gone";
    tweens.Value(*box, FloatTweenDef{.from = 0,
                                     .to = 1,
                                     .onUpdate = FloatMessageTo(*a, "fade"),
                                     .onComplete = MessageTo(*a, "OnFadeComplete"),
                                     .time = 0.0f});
    // This linear tween lasts two frames, so it delivers 1 on the first and 2 on the second. The
    // shorter tween above finishes within the first frame, which gives the order in the log.
    tweens.Value(*box, FloatTweenDef{.from = 0,
                                     .to = 2,
                                     .onUpdate = FloatMessageTo(*b, "Fade"),
                                     .onComplete = MessageTo(*b, "OnFadeComplete"),
                                     .time = 2 * kFrame,
                                     .ease = Ease::Linear});
    // The delay keeps this tween from delivering until after its receiver has been destroyed. The
    // box it runs on lives on, so the tween itself is not ended by that.
    tweens.Value(*box, FloatTweenDef{.onUpdate = FloatMessageTo(*gone, "Fade"),
                                     .onComplete = MessageTo(*gone, "OnFadeComplete"),
                                     .time = 0.0f,
                                     .delay = 2 * kFrame});
    engine.Destroy(gone);
    Run(3 * kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"a fade " + std::to_string(1.0f), "a done",
                                             "b fade " + std::to_string(1.0f),
                                             "b fade " + std::to_string(2.0f), "b done"}));
    Bystander* other = box->AddComponent<Bystander>();
    // The result tells whether the component has a fitting handler; a sibling on the same object
    // does not count.
    EXPECT_FALSE(MessageRegistry::Global().SendTo(*other, "Fade", 1.0f));
    EXPECT_TRUE(MessageRegistry::Global().SendTo(*a, "Fade", 3.0f));
}

// A handler registered on a base class reaches components of derived types; a derived type
// that registers the same name itself is reached through its own.
struct FancyListener : Listener {};
// This Fade hides the one of the base class without overriding it, as that one is not virtual. It
// is reached because it is registered for this type below.
struct OwnListener : Listener {
    void Fade(float v) { log->push_back(tag + " own fade " + std::to_string(v)); }
};
// Only Fade is registered again; Done is still found through the registration of the base class.
const bool kOwnMessages = [] {
    RegisterMessage("Fade", &OwnListener::Fade);
    return true;
}();

TEST_F(TweenFixture, NamedHandlersOfABaseClassReachDerivedComponents) {
    std::vector<std::string> log;
    auto* fancy = box->AddComponent<FancyListener>();
    auto* own = box->AddComponent<OwnListener>();
    fancy->log = own->log = &log;
    fancy->tag = "fancy";
    own->tag = "own";
    // Each component is called once, so the result is 2 even though a handler named Fade is
    // registered for both OwnListener and its base.
    EXPECT_EQ(SendMessage(*box, "FADE", 0.5f), 2);
    EXPECT_EQ(SendMessage(*box, "OnFadeComplete"), 2);
    EXPECT_TRUE(MessageRegistry::Global().HasReceiver(*box, "onfadecomplete"));
    EXPECT_EQ(log, (std::vector<std::string>{"fancy fade " + std::to_string(0.5f),
                                             "own own fade " + std::to_string(0.5f), "fancy done",
                                             "own done"}));
}

}  // namespace
}  // namespace sw
