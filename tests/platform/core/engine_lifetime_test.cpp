// What outlives what: engines made and destroyed in any order, services replaced while the
// frame still runs them, scenes registered while a load waits. Run under ASan these catch
// the dangling reads; in a plain build they catch the wrong engine or a lost hook.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/audio/audio_output.hpp"
#include "platform/core/component.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/routine.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/prefs/memory_pref_store.hpp"
#include "platform/tween/tween_engine.hpp"
#include "tests/support/expect_errors.hpp"

namespace sw {
namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(EngineLifetime, CurrentNeverNamesAnEngineThatIsGone) {
    // After every step Current() is the most recently made engine still alive, or null.
    const std::vector<std::string> orders[] = {
        {"+A", "+B", "-A", "-B"},
        {"+A", "+B", "-B", "-A"},
        {"+A", "-A", "+B", "-B"},
        {"+A", "+B", "-A", "+C", "-C", "-B"},
    };
    for (const auto& order : orders) {
        std::optional<Engine> engines[3];
        std::vector<int> made;  // live engines, oldest first
        std::string trail;
        for (const std::string& step : order) {
            trail += step + " ";
            const int slot = step[1] - 'A';
            if (step[0] == '+') {
                engines[slot].emplace();
                made.push_back(slot);
            } else {
                engines[slot].reset();
                std::erase(made, slot);
            }
            Engine* expected = made.empty() ? nullptr : &*engines[made.back()];
            EXPECT_EQ(Engine::Current(), expected) << trail;
        }
    }
}

TEST(EngineLifetime, GameCodeSeesTheEngineThatRunsIt) {
    struct Peek : Component {
        Engine* seen = nullptr;
        void OnUpdate() override { seen = Engine::Current(); }
    };
    Engine a;
    Peek* peek = a.CreateObject("peek")->AddComponent<Peek>();
    Engine b;  // made later, so current outside any frame
    EXPECT_EQ(Engine::Current(), &b);
    a.Frame(kFrame);
    EXPECT_EQ(peek->seen, &a);
    EXPECT_EQ(Engine::Current(), &b) << "the frame's scope closes with it";
    {
        Engine::Scope scope(a);
        EXPECT_EQ(&Engine::RequireCurrent("a test"), &a);
    }
    std::thread worker([] {
        EXPECT_EQ(Engine::Current(), nullptr) << "a worker thread reaches no engine";
        EXPECT_THROW(Engine::RequireCurrent("a worker"), std::logic_error);
    });
    worker.join();
}

TEST(EngineLifetime, AnEngineDestroyedInsideItsScopeIsDroppedFromIt) {
    Engine outer;
    auto inner = std::make_unique<Engine>();
    Engine::Scope scope(*inner);
    {
        test::ExpectErrors expected("destroyed inside a scope");
        inner.reset();
    }
    EXPECT_EQ(Engine::Current(), &outer);
}

TEST(EngineLifetime, FrameHooksEndWithTheirHandleWhicheverGoesFirst) {
    int runs = 0;
    FrameHookHandle outlives;
    {
        Engine engine;
        FrameHookHandle hook = engine.AddFrameHook(FramePhase::Draw, [&](double) { ++runs; });
        engine.Frame(kFrame);
        EXPECT_EQ(runs, 1);
        hook.Reset();
        engine.Frame(kFrame);
        EXPECT_EQ(runs, 1);

        // A hook that drops itself while it runs finishes that run and never runs again.
        FrameHookHandle self;
        self = engine.AddFrameHook(FramePhase::Tweens, [&](double) {
            ++runs;
            self.Reset();
        });
        engine.Frame(kFrame);
        engine.Frame(kFrame);
        EXPECT_EQ(runs, 2);
        outlives = engine.AddFrameHook(FramePhase::Input, [&](double) { ++runs; });
        EXPECT_TRUE(outlives.active());
    }
    EXPECT_FALSE(outlives.active());
    outlives.Reset();  // the engine is gone: nothing to unregister, nothing touched
}

TEST(EngineLifetime, AServiceReplacedWhileHookedStopsRunning) {
    struct Steps : PhysicsStepper {
        int count = 0;
        void Step(double) override { ++count; }
    };
    Engine engine;
    GameObject* target = engine.CreateObject("target");
    int updates = 0;
    TweenEngine::For(engine).Value(
        *target, FloatTweenDef{.onUpdate = [&](float) { ++updates; }, .time = 10});
    AudioOutput::For(engine);
    auto steps = std::make_shared<Steps>();
    engine.SetPhysics(steps);
    engine.Frame(0.02);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(steps->count, 1);
    // Replacing frees the old services; their hooks and the physics step must go with them.
    engine.SetService<TweenEngine>(std::make_shared<TweenEngine>(engine));
    engine.SetService<AudioOutput>(std::make_shared<AudioOutput>(engine));
    steps.reset();
    for (int i = 0; i < 5; ++i) engine.Frame(0.02);
    EXPECT_EQ(updates, 1) << "the replaced tween engine still ran";
    // The physics service itself: the engine steps whichever world is installed now.
    PhysicsWorld::For(engine);
    engine.SetService<PhysicsWorld>(nullptr);
    engine.Frame(0.02);
}

TEST(EngineLifetime, EachEngineFindsOnlyTheServicesSetInIt) {
    struct Radio {
        int id;
    };
    struct Clockwork {
        int id;
    };
    // Looks itself up while it goes: it must find what replaced it, never itself.
    struct Heir {
        Engine* engine;
        const Heir** seen;
        ~Heir() { *seen = engine->Service<Heir>(); }
    };
    Engine first;
    const Heir* seen = nullptr;
    const Heir* seenAtTeardown = reinterpret_cast<const Heir*>(&first);
    {
        Engine second;
        EXPECT_EQ(first.Service<Radio>(), nullptr);
        first.SetService(std::make_shared<Radio>(Radio{1}));
        // A type first asked for after another engine has its services.
        second.SetService(std::make_shared<Clockwork>(Clockwork{2}));
        EXPECT_EQ(first.Service<Radio>()->id, 1);
        EXPECT_EQ(first.Service<Clockwork>(), nullptr);
        EXPECT_EQ(second.Service<Radio>(), nullptr);
        EXPECT_EQ(second.Service<Clockwork>()->id, 2);
        EXPECT_EQ(std::as_const(second).Service<const Clockwork>(), second.Service<Clockwork>());

        second.SetService(std::make_shared<Clockwork>(Clockwork{3}));
        EXPECT_EQ(second.Service<Clockwork>()->id, 3);
        EXPECT_EQ(second.ServiceShared<Clockwork>().get(), second.Service<Clockwork>());
        second.SetService<Clockwork>(nullptr);
        EXPECT_EQ(second.Service<Clockwork>(), nullptr);
        EXPECT_EQ(second.ServiceShared<Clockwork>(), nullptr);

        second.SetService(std::make_shared<Heir>(Heir{&second, &seen}));
        auto heir = std::make_shared<Heir>(Heir{&second, &seenAtTeardown});
        second.SetService(heir);
        EXPECT_EQ(seen, heir.get()) << "the replaced service found itself, or nothing";
        heir.reset();
        EXPECT_EQ(first.Service<Heir>(), nullptr);
    }
    EXPECT_EQ(seenAtTeardown, nullptr) << "a service found itself while its engine went";
    EXPECT_EQ(first.Service<Radio>()->id, 1);
}

TEST(EngineLifetime, ScenesRegisteredAfterALoadRequestLeaveItIntact) {
    Engine engine;
    std::vector<std::string> built;
    engine.scenes().Register("Mid", 5, [&](Engine&) { built.push_back("Mid"); });
    engine.scenes().LoadScene("Mid");
    auto op = engine.scenes().LoadSceneAsync("Mid");
    // Enough registrations to move every entry of the build list, before and after the target.
    for (int i = 0; i < 40; ++i) {
        const int index = i < 5 ? i : i + 1;
        engine.scenes().Register("S" + std::to_string(index), index,
                                 [&, index](Engine&) { built.push_back(std::to_string(index)); });
    }
    for (int i = 0; i < SceneManager::kPrepareFrames + 2; ++i) engine.Frame(kFrame);
    EXPECT_EQ(built, (std::vector<std::string>{"Mid"}));
    EXPECT_EQ(engine.scenes().activeSceneBuildIndex(), 5);
    EXPECT_TRUE(op->isDone());
}

TEST(EngineLifetime, AnUntilNeverAwaitedFreesItsCondition) {
    // The condition holds a shared count: it is released when the awaiter goes, awaited or not.
    auto token = std::make_shared<int>(0);
    {
        Until never([token] { return *token > 0; });
        EXPECT_EQ(token.use_count(), 2);
        Until moved = std::move(never);
        EXPECT_EQ(token.use_count(), 2);
    }
    EXPECT_EQ(token.use_count(), 1);
    static_assert(!std::is_copy_constructible_v<Until>);

    struct Waiter : Component {
        std::shared_ptr<int> token;
        Routine Wait() {
            Until released([t = token] { return *t > 0; });
            co_await released;
        }
    };
    Engine engine;
    GameObject* object = engine.CreateObject("w");
    auto* waiter = object->AddComponent<Waiter>();
    waiter->token = token;
    waiter->StartRoutine(waiter->Wait());
    engine.Frame(kFrame);
    waiter->token.reset();
    EXPECT_EQ(token.use_count(), 2) << "the waiting routine holds the condition";
    engine.Destroy(object);
    engine.Frame(kFrame);
    EXPECT_EQ(token.use_count(), 1) << "a stopped routine lets it go";
}

TEST(EngineLifetime, AStoreSharedWithEnginesOutlivesThemAndReportsOnlyToTheLiveOne) {
    auto store = std::make_shared<MemoryPrefStore>();
    std::vector<std::string> heard;
    {
        Engine first;
        first.SetPrefs(store);
    }
    Engine second;
    second.SetPrefs(store);
    second.trace().AddListener([&](const std::string& e) { heard.push_back(e); });
    store->SetInt("CurrentMenuAdIndex", 2);
    EXPECT_EQ(heard, std::vector<std::string>{"pref CurrentMenuAdIndex=2"});
}

}  // namespace
}  // namespace sw
