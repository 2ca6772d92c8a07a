/*
 * Steps an engine through single frames and checks when the hooks of its components run. Recorder
 * components write entries such as "first:OnStart" into a Journal, and the tests compare its order
 * or look up positions in it. Where a test needs behaviour of its own, such as destroying an
 * object during an update or throwing, it defines a small local component. The last tests cover
 * searches, the state a parent sees while it is enabled, and delayed calls.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "tests/support/expect_errors.hpp"
#include "tests/support/recorder.hpp"

namespace sw {
namespace {

using test::AddRecorder;
using test::Journal;
using test::Recorder;

// Sixty frames make one second, so delays can be counted in frames: 0.5 s is 30 of them.
constexpr double kFrame = 1.0 / 60.0;

TEST(EngineLifecycle, StartRunsAfterEveryCreationHookOfTheSceneBuild) {
    Journal j;  // outlives the engine, whose shutdown still writes to it
    Engine engine;
    engine.scenes().Register("A", 0, [&](Engine& e) {
        AddRecorder(e, j, "first");
        AddRecorder(e, j, "second");
    });
    engine.scenes().LoadScene(0);
    engine.Frame(kFrame);
    const auto& e = j.entries;
    // The comparison below copies the first six entries, which would read past the end of a
    // shorter journal.
    ASSERT_GE(e.size(), 6u);
    EXPECT_EQ((std::vector<std::string>(e.begin(), e.begin() + 6)),
              (std::vector<std::string>{"first:OnCreate", "first:OnEnable", "second:OnCreate",
                                        "second:OnEnable", "first:OnStart", "second:OnStart"}));
    // No update may come before the last start, even for the object that was created first.
    EXPECT_LT(j.IndexOf("second:OnStart"), j.IndexOf("first:OnUpdate"));
}

TEST(EngineLifecycle, InactiveObjectIsCreatedWhenFirstActivated) {
    Journal j;  // outlives the engine, whose shutdown still writes to it
    Engine engine;
    GameObject* parent = engine.CreateObject("parent");
    parent->SetActive(false);
    // The child is not switched off itself; it counts as inactive because its parent is.
    Recorder* r = AddRecorder(engine, j, "child", &parent->transform());
    engine.Frame(kFrame);
    EXPECT_TRUE(j.entries.empty());
    EXPECT_FALSE(r->isActiveAndEnabled());

    parent->SetActive(true);
    // Creation and enabling happen inside SetActive, without waiting for a frame. Only OnStart
    // waits for the next frame, which makes it the third entry, at index 2.
    EXPECT_EQ(j.entries, (std::vector<std::string>{"child:OnCreate", "child:OnEnable"}));
    engine.Frame(kFrame);
    EXPECT_EQ(j.IndexOf("child:OnStart"), 2);

    j.Clear();
    parent->SetActive(false);
    parent->SetActive(true);
    // OnCreate is absent this time: it runs on the first activation only, while disabling and
    // enabling repeat.
    EXPECT_EQ(j.entries, (std::vector<std::string>{"child:OnDisable", "child:OnEnable"}));
}

TEST(EngineLifecycle, DisabledComponentGetsNoFrameHooksAndStartsWhenEnabled) {
    Journal j;  // outlives the engine, whose shutdown still writes to it
    Engine engine;
    GameObject* o = engine.CreateObject("o");
    auto* r = o->AddComponent<Recorder>();
    // The component is switched off before it gets its journal, so hooks that ran up to this point
    // are not recorded and the list expected below begins with OnEnable.
    r->enabled(false);
    r->journal = &j;
    r->label = "r";
    engine.Frame(kFrame);
    EXPECT_TRUE(j.With("r:OnUpdate").empty());
    EXPECT_TRUE(j.With("r:OnStart").empty());
    r->enabled(true);
    engine.Frame(kFrame);
    // The second frame reaches the first 0.02 s physics step.
    EXPECT_EQ(j.entries, (std::vector<std::string>{"r:OnEnable", "r:OnStart", "r:OnPhysicsStep",
                                                   "r:OnUpdate", "r:OnLateUpdate"}));
}

TEST(EngineLifecycle, RemovalIsDeferredToTheEndOfTheFrameAndRefsThenReadNull) {
    Journal j;  // outlives the engine, whose shutdown still writes to it
    Engine engine;
    Recorder* parent = AddRecorder(engine, j, "parent");
    Recorder* child = AddRecorder(engine, j, "child", &parent->transform());
    // The references are taken while both objects are alive, so that they can be seen to turn null
    // after the removal.
    Ref<GameObject> parentRef(&parent->gameObject());
    Ref<Recorder> childRef(child);
    engine.Frame(kFrame);

    struct Killer : Component {
        GameObject* victim = nullptr;
        bool seenAfterDestroy = false;
        void OnUpdate() override {
            // Clearing the victim below makes the kill happen once; later updates return here.
            if (!victim) return;
            engine().Destroy(victim);
            // Looks the parent up straight after Destroy, when it must still be found because
            // removal waits for the end of the frame.
            seenAfterDestroy = engine().Find("parent") != nullptr;
            victim = nullptr;
        }
    };
    auto* killer = engine.CreateObject("killer")->AddComponent<Killer>();
    killer->victim = &parent->gameObject();
    // Drops the entries of the first frame, so those checked below all belong to the frame of the
    // removal.
    j.Clear();
    engine.Frame(kFrame);
    EXPECT_TRUE(killer->seenAfterDestroy);
    // Late update still ran for the doomed objects in the frame of the Destroy call.
    EXPECT_GE(j.IndexOf("parent:OnLateUpdate"), 0);
    // Children hear their hooks before their parents, each OnDisable then OnDestroy.
    EXPECT_EQ(j.With("child:OnD"),
              (std::vector<std::string>{"child:OnDisable", "child:OnDestroy"}));
    EXPECT_LT(j.IndexOf("child:OnDestroy"), j.IndexOf("parent:OnDisable"));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(engine.Find("child"), nullptr);
}

TEST(EngineLifecycle, DelayedRemovalFallsDueOnTheGameClock) {
    Journal j;  // outlives the engine, whose shutdown still writes to it
    Engine engine;
    Recorder* r = AddRecorder(engine, j, "r");
    Ref<Recorder> ref(r);
    engine.Destroy(&r->gameObject(), 0.5);
    // 29 frames reach about 0.483 s, one frame short of the delay.
    for (int i = 0; i < 29; ++i) engine.Frame(kFrame);
    EXPECT_TRUE(ref) << "gone before 0.5 s";
    engine.Frame(kFrame);  // t = 0.5
    EXPECT_FALSE(ref);
}

TEST(EngineLifecycle, RemovingOneComponentLeavesTheObject) {
    Journal j;  // outlives the engine, whose shutdown still writes to it
    Engine engine;
    Recorder* r = AddRecorder(engine, j, "r");
    // The object's address is taken first, because r no longer points to a live component after
    // the frame below.
    GameObject* o = &r->gameObject();
    // Passing the component removes just that; passing its object, as the test above does, removes
    // everything on it.
    engine.Destroy(r);
    engine.Frame(kFrame);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(engine.Find("r"), o);
    EXPECT_GE(j.IndexOf("r:OnDestroy"), 0);
}

TEST(EngineLifecycle, FailingHookIsLoggedAndTheFrameGoesOn) {
    // The expected message is made up of the hook, the name of the object and the text of the
    // exception.
    sw::test::ExpectErrors expected({"OnUpdate on \"bad\" failed: boom"});
    struct Thrower : Component {
        void OnUpdate() override { throw std::runtime_error("boom"); }
    };
    Journal j;  // outlives the engine, whose shutdown still writes to it
    Engine engine;
    engine.CreateObject("bad")->AddComponent<Thrower>();
    AddRecorder(engine, j, "after");
    engine.Frame(kFrame);
    EXPECT_GE(j.IndexOf("after:OnUpdate"), 0);
}

TEST(EngineLifecycle, PersistentObjectsSurviveSceneLoadsWithTheirState) {
    struct Counter : Component {
        int updates = 0;
        void OnUpdate() override { ++updates; }
    };
    Journal j;  // outlives the engine, whose shutdown still writes to it
    Engine engine;
    // Filled in when scene A is built, so it may only be read after that scene has loaded.
    Counter* counter = nullptr;
    engine.scenes().Register("A", 0, [&](Engine& e) {
        GameObject* keep = e.CreateObject("keep");
        counter = keep->AddComponent<Counter>();
        e.DontDestroyOnLoad(keep);
        AddRecorder(e, j, "scenic");
    });
    engine.scenes().Register("B", 1, [](Engine& e) { e.CreateObject("b"); });
    engine.scenes().LoadScene("A");
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    Ref<Counter> ref(counter);
    engine.scenes().LoadScene("B");
    engine.Frame(kFrame);
    ASSERT_TRUE(ref);
    // Two frames in scene A and one in scene B. An object built anew by the load would have begun
    // again from zero.
    EXPECT_EQ(ref->updates, 3);
    EXPECT_EQ(engine.Find("scenic"), nullptr);
    EXPECT_NE(engine.Find("b"), nullptr);
    EXPECT_GE(j.IndexOf("scenic:OnDestroy"), 0);
}

TEST(EngineLifecycle, FindsByNameTagPathAndTypeAcrossLoadedScenes) {
    Journal j;  // outlives the engine, whose shutdown still writes to it
    Engine engine;
    GameObject* keep = engine.CreateObject("Manager");
    engine.DontDestroyOnLoad(keep);
    keep->tag("Persistent");
    Recorder* r = AddRecorder(engine, j, "Leaf", &keep->transform());
    GameObject* hidden = engine.CreateObject("Hidden");
    hidden->SetActive(false);
    hidden->tag("Player");

    EXPECT_EQ(engine.Find("Manager/Leaf"), &r->gameObject());
    EXPECT_EQ(engine.FindWithTag("Persistent"), keep);
    EXPECT_EQ(engine.FindObjectOfType<Recorder>(), r);
    // Find and FindWithTag skip inactive objects, so Hidden turns up only in the search that asks
    // for them.
    EXPECT_EQ(engine.Find("Hidden"), nullptr);
    EXPECT_EQ(engine.FindIncludingInactive("Hidden"), hidden);
    EXPECT_EQ(engine.FindWithTag("Player"), nullptr);
}

}  // namespace
}  // namespace sw

namespace sw {
namespace {

TEST(EngineLifecycle, AParentsEnableHookSeesItsChildrenActive) {
    struct Parent : Component {
        // Stays -1 if the hook never runs, which a count of zero would not reveal.
        int activeChildren = -1;
        void OnEnable() override {
            activeChildren = 0;
            for (Transform* c : transform().children())
                activeChildren += c->gameObject().activeInHierarchy();
        }
    };
    Engine engine;
    GameObject* p = engine.CreateObject("p");
    p->SetActive(false);
    engine.CreateObject("a", &p->transform());
    engine.CreateObject("b", &p->transform())->SetActive(false);
    auto* parent = p->AddComponent<Parent>();
    p->SetActive(true);
    // Child a becomes active with its parent, while b is switched off itself and doesn't count.
    // The result would be 0 if the hook ran before the children were marked active.
    EXPECT_EQ(parent->activeChildren, 1);
}

TEST(Scheduler, DelaysWrittenAsFloatsFireOnTheirFrame) {
    struct Host : Component {};
    Engine engine;
    auto* h = engine.CreateObject("h")->AddComponent<Host>();
    // No frame has this number, so a callback that never fires can't pass for one that does.
    std::int64_t frame = -1;
    // As a double, 0.1f is slightly more than 0.1. Compared strictly with a clock at 6/60 s it
    // would not be due until frame 7, yet it has to fire on frame 6.
    h->Invoke("x", 0.1f, [&] { frame = engine.clock().frameCount(); });
    for (int i = 0; i < 10; ++i) engine.Frame(1.0 / 60.0);
    EXPECT_EQ(frame, 6);
}

}  // namespace
}  // namespace sw
