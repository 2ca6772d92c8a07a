/*
 * Runs a scene: owns the objects, drives their components through creation, enabling, starting and
 * removal, and advances everything one frame at a time. Adding a component or changing activity
 * leads to Enliven or Deaden, which compare flags on the component before calling a hook, so
 * repeated calls do no harm. Removal has two stages: hooks run and flags are set first, while
 * memory is freed later by CompactLists, outside the frame's walks. A process-wide list guarded by
 * a mutex records which engine is current on each thread.
 */
#include "platform/core/engine.hpp"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/core/component.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/memory_pref_store.hpp"

namespace sw {
namespace {

// Every live engine and every open scope, with the thread it belongs to. An engine takes
// its entries with it when it goes, so Current() can never return a destroyed one.
struct CurrentEntry {
    Engine* engine;
    std::thread::id thread;
    bool scope;
};

struct CurrentRegistry {
    std::mutex mutex;
    std::vector<CurrentEntry> entries;
};

CurrentRegistry& Registry() {
    static CurrentRegistry registry;
    return registry;
}

}  // namespace

// Registers the engine for the thread that constructs it; Current() finds it from that thread
// alone unless a Scope is opened elsewhere. SetPrefs(nullptr) installs an in-memory store, so
// prefs_ is set from the start.
Engine::Engine() : scheduler_(clock_) {
    {
        CurrentRegistry& r = Registry();
        std::lock_guard lock(r.mutex);
        r.entries.push_back({this, std::this_thread::get_id(), false});
    }
    SetPrefs(nullptr);
}

Engine::~Engine() {
    {
        // Shutdown hooks (OnDestroy) still see this engine as current.
        Scope scope(*this);
        DestroyAll();
        // Services may still unhook themselves from the frame; let them go while that works.
        // A look-up from their teardown finds none rather than one already gone.
        serviceSlots_.clear();
        services_.clear();
    }
    // A store shared with whoever made it outlives this engine: it must not go on
    // reporting its sets to a trace that is gone.
    if (prefs_) prefs_->RemoveSetListener(prefsListener_);
    // The destructor's own Scope closed with the block above, so a scope entry still found here
    // was opened by someone else and outlasts the engine. That scope's destructor will later find
    // no matching entry and do nothing.
    bool scoped = false;
    {
        CurrentRegistry& r = Registry();
        std::lock_guard lock(r.mutex);
        std::erase_if(r.entries, [this, &scoped](const CurrentEntry& e) {
            if (e.engine != this) return false;
            scoped = scoped || e.scope;
            return true;
        });
    }
    if (scoped) Log::Error("an engine was destroyed inside a scope that made it current");
}

// Numbers are handed out per process, not per engine, so a slot means the same in each engine.
// Relaxed ordering is enough because callers need distinct numbers and nothing else is published
// through the counter.
std::size_t Engine::NextServiceSlot() {
    // Engines on other threads (tests) may ask for a type's first slot at the same time.
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// Open scopes on this thread win over plain engines, and within each group the newest entry wins.
// With engines A then B made on one thread, the answer is B; while a Scope on A is open it is A,
// and closing it gives B again.
Engine* Engine::Current() {
    CurrentRegistry& r = Registry();
    const std::thread::id self = std::this_thread::get_id();
    std::lock_guard lock(r.mutex);
    for (auto it = r.entries.rbegin(); it != r.entries.rend(); ++it) {
        if (it->scope && it->thread == self) return it->engine;
    }
    for (auto it = r.entries.rbegin(); it != r.entries.rend(); ++it) {
        if (!it->scope && it->thread == self) return it->engine;
    }
    return nullptr;
}

Engine& Engine::RequireCurrent(const char* what) {
    Engine* engine = Current();
    if (!engine) throw std::logic_error(std::string(what) + " needs an engine on this thread");
    return *engine;
}

Engine::Scope::Scope(Engine& engine) : engine_(&engine) {
    CurrentRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    r.entries.push_back({engine_, std::this_thread::get_id(), true});
}

Engine::Scope::~Scope() {
    // Compares addresses only: the engine may be gone, and then so is its entry.
    CurrentRegistry& r = Registry();
    const std::thread::id self = std::this_thread::get_id();
    std::lock_guard lock(r.mutex);
    for (auto it = r.entries.rbegin(); it != r.entries.rend(); ++it) {
        if (it->scope && it->engine == engine_ && it->thread == self) {
            // A reverse iterator's base() is one element further on, so stepping once before
            // converting gives the forward iterator to this same entry. Searching from the newest
            // end closes the innermost scope when an engine has several open.
            r.entries.erase(std::next(it).base());
            return;
        }
    }
}

// The listener captures `this`, so it is taken off the old store before its id is overwritten; the
// destructor does the same for the last store. A null `store` means a fresh in-memory one.
void Engine::SetPrefs(std::shared_ptr<PrefStore> store) {
    if (prefs_) prefs_->RemoveSetListener(prefsListener_);
    prefs_ = store ? std::move(store) : std::make_shared<MemoryPrefStore>();
    // Every stored value is an observable event of the run.
    prefsListener_ = prefs_->AddSetListener([this](const std::string& key, const PrefValue& value) {
        trace_.Emit("pref " + key + "=" + FormatPrefValue(value));
    });
}

// Wraps a hook call so that a std::exception becomes a log entry naming type, hook and object, for
// example: Spinner.OnUpdate on "Ramp" failed, then the message. Other thrown types pass through.
// State flags are set by the callers, so a hook that throws still counts as having run.
template <class Fn>
void Engine::SafeCall(Component& c, const char* hook, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        // A failing behaviour must not take the frame down with it.
        const std::string& type = c.TypeName();
        Log::Error((type.empty() ? std::string("component") : type) + "." + hook + " on \"" +
                   c.gameObject().name() + "\" failed: " + e.what());
    }
}

// ---------------------------------------------------------------- objects

GameObject* Engine::CreateObject(const std::string& name, Transform* parent) {
    // objects_ owns the object through a unique_ptr, so `raw` stays valid when the vector regrows.
    // A child takes its scene and activity from its parent, replacing the current scene set first.
    auto object = std::make_unique<GameObject>(*this, name, nextSerial_++);
    GameObject* raw = object.get();
    raw->scene_ = currentScene_;
    objects_.push_back(std::move(object));
    if (parent) {
        raw->transform_.parent_ = parent;
        // A parent seldom has one child: room for a few at once instead of regrowing.
        if (parent->children_.capacity() == 0) parent->children_.reserve(4);
        parent->children_.push_back(&raw->transform_);
        raw->activeInHierarchy_ = parent->gameObject().activeInHierarchy();
        raw->scene_ = parent->gameObject().scene_;
    }
    return raw;
}

// The component joins the walk lists before Enliven runs its hooks, so components that its
// OnCreate adds land behind it and the lists keep creation order.
void Engine::OnComponentAdded(Component& component) {
    components_.push_back(&component);
    for (auto& [type, list] : liveLists_) list->Offer(component);
    if (component.frameHooks_ & kPhysicsStepHook) physicsSteppers_.push_back(&component);
    if (component.frameHooks_ & kUpdateHook) updaters_.push_back(&component);
    if (component.frameHooks_ & kLateUpdateHook) lateUpdaters_.push_back(&component);
    Enliven(component);
}

// Brings a component as far as its state allows: created, then live, then queued for OnStart.
// Inside a batch an uncreated component is only queued; EndBatch calls this again once the depth
// is back to zero.
void Engine::Enliven(Component& c) {
    if (c.destroyRequested_) return;
    GameObject& object = *c.object_;
    if (!object.activeInHierarchy_) return;
    if (!c.created_) {
        if (batchDepth_ > 0) {
            pendingCreation_.push_back(&c);
            return;
        }
        // Set before the hook, so that switching the object off and on inside OnCreate cannot run
        // OnCreate a second time.
        c.created_ = true;
        SafeCall(c, "OnCreate", [&] { c.OnCreate(); });
        // OnCreate may have switched the object off, disabled or removed the component.
        if (c.destroyRequested_ || !object.activeInHierarchy_) return;
    }
    // Also catches a component that became live during its own OnCreate through a nested call,
    // which would otherwise get OnEnable twice.
    if (!c.enabled_ || c.live_) return;
    c.live_ = true;
    SafeCall(c, "OnEnable", [&] { c.OnEnable(); });
    // OnEnable may have disabled the component again, hence the second look at live_. startQueued_
    // keeps one entry per component: enabling, disabling and enabling before the starts run still
    // queues it once.
    if (!c.started_ && !c.startQueued_ && c.live_) {
        c.startQueued_ = true;
        pendingStarts_.emplace_back(&c);
    }
}

// live_ is cleared before the hook, so disabling the component again from within OnDisable changes
// nothing.
void Engine::Deaden(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    SafeCall(c, "OnDisable", [&] { c.OnDisable(); });
}

// Nested batches just lower the depth; the outermost one releases the queue. Components are then
// handled in the order they were queued, each getting OnCreate and OnEnable before the next gets
// OnCreate. The loop picks up whatever is queued meanwhile, and creationSpare_ hands the emptied
// vector's room to the next round.
void Engine::EndBatch() {
    if (--batchDepth_ > 0) return;
    while (!pendingCreation_.empty()) {
        std::vector<Component*> batch = std::move(creationSpare_);
        batch.swap(pendingCreation_);
        // Keep the handles: a hook earlier in the batch may remove a later component.
        std::vector<Ref<Component>> refs(batch.begin(), batch.end());
        for (auto& ref : refs) {
            if (Component* c = ref.Get()) Enliven(*c);
        }
        batch.clear();
        creationSpare_ = std::move(batch);
    }
}

void Engine::OnEnabledChanged(Component& c) {
    if (c.enabled_) {
        Enliven(c);
    } else {
        Deaden(c);
    }
}

void Engine::OnActiveChanged(GameObject& object) {
    Transform* parent = object.transform_.parent_;
    RefreshSubtree(object, parent ? parent->gameObject().activeInHierarchy_ : true);
}

// A new parent passes on its scene and its activity. An object moved to the top level keeps the
// scene it had and counts as having an active parent.
void Engine::OnParentChanged(GameObject& object) {
    Transform* parent = object.transform_.parent_;
    if (parent) object.scene_ = parent->gameObject().scene_;
    RefreshSubtree(object, parent ? parent->gameObject().activeInHierarchy_ : true);
}

void Engine::RefreshSubtree(GameObject& object, bool parentActive) {
    // Flags first for the whole tree, then hooks, parents first: a parent's OnEnable
    // already sees its children active.
    std::vector<Ref<GameObject>> changed;
    MarkActivity(object, parentActive, changed);
    for (auto& ref : changed) {
        GameObject* o = ref.Get();
        if (!o || o->destroyRequested_) continue;
        if (!o->activeInHierarchy_) scheduler_.StopAllOn(*o);
        // Hooks may switch objects again or add components; both calls below only act on
        // a component whose state differs from its object's current one.
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (o->activeInHierarchy_) {
                Enliven(c);
            } else {
                Deaden(c);
            }
        }
    }
}

// An object is active when its own switch is on and its parent is active: under an inactive
// parent, a child with activeSelf_ true still becomes inactive. Objects whose state flipped go
// into `changed`, parents first. No hook runs here, so the children lists cannot change during the
// recursion.
void Engine::MarkActivity(GameObject& object, bool parentActive,
                          std::vector<Ref<GameObject>>& changed) {
    if (object.destroyRequested_) return;
    const bool nowActive = parentActive && object.activeSelf_;
    if (nowActive != object.activeInHierarchy_) {
        object.activeInHierarchy_ = nowActive;
        changed.emplace_back(&object);
    }
    for (Transform* child : object.transform_.children_)
        MarkActivity(child->gameObject(), nowActive, changed);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // The mark goes on the root because SwitchScene tests persistence on roots alone, so the whole
    // tree around `object` survives with it.
    GameObject& root = object->transform_.root()->gameObject();
    root.persistent_ = true;
}

// Queues the removal for ProcessRemovals instead of acting at once, so the object lives on at
// least until then. At clock time 12, a delay of 0.5 falls due at 12.5; a negative delay counts as
// zero. Asking twice is harmless, since RemoveNow skips an object already removed.
void Engine::Destroy(GameObject* object, double delaySeconds) {
    if (!object || object->destroyRequested_) return;
    removals_.push_back(
        PendingRemoval{Ref<GameObject>(object), {}, clock_.time() + std::max(0.0, delaySeconds)});
}

void Engine::Destroy(Component* component, double delaySeconds) {
    if (!component || component->destroyRequested_) return;
    removals_.push_back(
        PendingRemoval{{}, Ref<Component>(component), clock_.time() + std::max(0.0, delaySeconds)});
}

// Runs the removal hooks for a whole subtree but frees nothing; CompactLists does that later. All
// objects are flagged before the first hook, so look-ups and further Destroy calls made by the
// hooks already treat the entire subtree as gone.
void Engine::RemoveNow(GameObject& object) {
    if (object.destroyRequested_) return;
    std::vector<GameObject*> subtree;
    object.CollectSubtree(subtree);  // parents before children
    for (GameObject* o : subtree) {
        o->destroyRequested_ = true;
        scheduler_.StopAllOn(*o);
        for (auto& c : o->components_) scheduler_.CancelAllInvokes(*c);
    }
    // Children hear their hooks before their parents.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* o = *it;
        // Walks by index and reads the size afresh each turn, because a hook may add a component
        // and make the vector regrow.
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            Deaden(c);
            if (c.created_ && !c.destroyRequested_) {
                c.destroyRequested_ = true;
                SafeCall(c, "OnDestroy", [&] { c.OnDestroy(); });
            }
            // Covers components that were never created: they get no OnDestroy but still have to
            // be flagged, or CompactLists would leave them in the walk lists.
            c.destroyRequested_ = true;
        }
    }
    object.transform_.DetachFromParent();
    for (GameObject* o : subtree) {
        for (auto& c : o->components_) {
            // Stops routines and delayed calls a second time, as the hooks above may have started
            // new ones. MarkDead waits until the subtree's hooks are done.
            scheduler_.StopAll(*c);
            scheduler_.CancelAllInvokes(*c);
            c->MarkDead();
        }
        o->MarkDead();
    }
    listsDirty_ = true;
}

void Engine::RemoveComponentNow(Component& c) {
    if (c.destroyRequested_) return;
    scheduler_.StopAll(c);
    scheduler_.CancelAllInvokes(c);
    Deaden(c);
    if (c.created_) SafeCall(c, "OnDestroy", [&] { c.OnDestroy(); });
    c.destroyRequested_ = true;
    scheduler_.StopAll(c);
    scheduler_.CancelAllInvokes(c);
    c.MarkDead();
    listsDirty_ = true;
}

// Repeats until nothing is due, because an OnDestroy hook may request further removals with no
// delay. Requests that are not due yet go back into removals_ before any hook runs, so new ones
// are appended there and not to the list being walked. With `all` set, due times are ignored.
void Engine::ProcessRemovals(bool all) {
    for (;;) {
        const double now = clock_.time() + GameClock::kEpsilon;
        std::vector<PendingRemoval> due;
        std::vector<PendingRemoval> later;
        for (auto& r : removals_) {
            if (!r.object && !r.component) continue;
            (all || r.due <= now ? due : later).push_back(r);
        }
        removals_.swap(later);
        if (due.empty()) break;
        for (auto& r : due) {
            if (GameObject* o = r.object.Get()) RemoveNow(*o);
            if (Component* c = r.component.Get()) RemoveComponentNow(*c);
        }
    }
}

// Erases flagged entries and frees their memory, so it must not run while a walk over these lists
// is under way. pendingStarts_ needs no filtering: it holds Refs, and RunPendingStarts skips those
// whose component is gone.
void Engine::CompactLists() {
    if (!listsDirty_) return;
    listsDirty_ = false;
    const auto removed = [](Component* c) { return c->destroyRequested_; };
    std::erase_if(components_, removed);
    std::erase_if(physicsSteppers_, removed);
    std::erase_if(updaters_, removed);
    std::erase_if(lateUpdaters_, removed);
    std::erase_if(pendingCreation_, [](Component* c) { return c->destroyRequested_; });
    for (auto& [type, list] : liveLists_) list->Compact();
    for (auto& o : objects_) {
        if (!o->destroyRequested_) {
            std::erase_if(o->components_, [](const auto& c) { return c->destroyRequested_; });
        }
    }
    // Children are deleted with their parents' entries only after every entry is gone from
    // the walk lists above, so no list holds a dangling pointer.
    std::erase_if(objects_, [](const auto& o) { return o->destroyRequested_; });
}

void Engine::DestroyAll() {
    // Roots() returns a separate vector, and removed objects stay allocated until CompactLists, so
    // a root that an earlier root's hook has removed can still be passed here and is skipped by
    // its flag.
    for (GameObject* root : Roots()) RemoveNow(*root);
    removals_.clear();
    CompactLists();
    pendingStarts_.clear();
    scheduler_.Compact();
}

// ---------------------------------------------------------------- finding

std::vector<GameObject*> Engine::Roots() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (!o->destroyRequested_ && !o->transform_.parent_) out.push_back(o.get());
    }
    return out;
}

std::vector<GameObject*> Engine::AllObjects() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (!o->destroyRequested_) out.push_back(o.get());
    }
    return out;
}

// Counts live objects without a parent in creation order, the same order as Roots(). If A, its
// child B, and C were made in turn, C has index 1 and B gives -1.
int Engine::RootIndexOf(const GameObject& object) const {
    int index = 0;
    for (const auto& o : objects_) {
        if (o->destroyRequested_ || o->transform_.parent_) continue;
        if (o.get() == &object) return index;
        ++index;
    }
    return -1;
}

// With a slash, the part before the first one must name a root: "Arm/Hand/Tip" looks for
// "Hand/Tip" below each root called "Arm" until one fits. Without a slash, the name may be at any
// depth and the earliest created match wins.
GameObject* Engine::FindInTree(const std::string& name, bool includeInactive) const {
    const auto slash = name.find('/');
    if (slash != std::string::npos) {
        const std::string rootName = name.substr(0, slash);
        for (GameObject* root : Roots()) {
            if (root->name() != rootName) continue;
            if (Transform* t = root->transform_.Find(name.substr(slash + 1))) {
                if (includeInactive || t->gameObject().activeInHierarchy()) return &t->gameObject();
            }
        }
        return nullptr;
    }
    for (const auto& o : objects_) {
        if (o->destroyRequested_ || (!includeInactive && !o->activeInHierarchy_)) continue;
        if (o->name() == name) return o.get();
    }
    return nullptr;
}

GameObject* Engine::Find(const std::string& name) const {
    return FindInTree(name, false);
}

GameObject* Engine::FindIncludingInactive(const std::string& name) const {
    return FindInTree(name, true);
}

GameObject* Engine::FindWithTag(const std::string& tag) const {
    for (const auto& o : objects_) {
        if (!o->destroyRequested_ && o->activeInHierarchy_ && o->tag() == tag) return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (!o->destroyRequested_ && o->activeInHierarchy_ && o->tag() == tag)
            out.push_back(o.get());
    }
    return out;
}

GameObject* Engine::FindBySerial(std::uint64_t serial) const {
    for (const auto& o : objects_) {
        if (!o->destroyRequested_ && o->serial() == serial) return o.get();
    }
    return nullptr;
}

// Builds the path from the object upwards: Tip under Arm under Ramp grows from "Tip" to "Arm/Tip"
// to "Ramp/Arm/Tip". The root's name is included, as FindInTree expects.
std::string Engine::PathOf(const GameObject& object) {
    std::string path = object.name();
    for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
        path = t->gameObject().name() + "/" + path;
    }
    return path;
}

// ---------------------------------------------------------------- frame

FrameHookHandle Engine::AddFrameHook(FramePhase phase, FrameHookList::Hook hook) {
    return FrameHookHandle(hooks_, hooks_->Add(phase, std::move(hook)));
}

// Loops until the queue is empty, so a component enabled by another's OnStart gets its own start
// within the same call. Swapping the queue out first keeps such additions away from the batch
// being walked.
void Engine::RunPendingStarts() {
    while (!pendingStarts_.empty()) {
        std::vector<Ref<Component>> batch = std::move(startSpare_);
        batch.swap(pendingStarts_);
        for (auto& ref : batch) {
            Component* c = ref.Get();
            if (!c) continue;
            c->startQueued_ = false;
            if (c->started_ || !c->live_) continue;  // re-queued when enabled again
            c->started_ = true;
            SafeCall(*c, "OnStart", [&] { c->OnStart(); });
        }
        batch.clear();  // the handles go, the room stays
        startSpare_ = std::move(batch);
    }
}

// The old scene is removed and freed before currentScene_ changes, so its OnDestroy hooks run
// under the old index while the builder's objects get the new one. Scene listeners are told before
// OnStart runs.
void Engine::SwitchScene(const SceneInfo& scene) {
    for (GameObject* root : Roots()) {
        if (!root->persistent_) RemoveNow(*root);
    }
    CompactLists();
    currentScene_ = scene.buildIndex;
    scenes_.MarkLoaded(scene);
    {
        // Holds back creation hooks until the builder has finished, so OnCreate can find objects
        // built later in the scene. If the builder throws, what it had made so far stays and is
        // still brought to life.
        Batch batch(*this);
        try {
            if (scene.builder) scene.builder(*this);
        } catch (const std::exception& e) {
            Log::Error("scene \"" + scene.name + "\" failed to build: " + e.what());
        }
    }
    trace_.Emit("scene-loaded " + scene.name + " " + std::to_string(scene.buildIndex));
    scenes_.NotifyLoaded(scene);
    RunPendingStarts();
}

void Engine::Frame(double frameSeconds) {
    // Makes this engine the current one for all that runs in the frame, even if another engine was
    // created later on this thread.
    Scope scope(*this);
    // 1. Scene switch.
    if (const auto due = scenes_.TakeDueSwitch()) SwitchScene(*due);

    // 2. Input, then callbacks from worker threads.
    hooks_->Run(FramePhase::Input, frameSeconds);
    mainThread_.Drain();

    // 3. Game time.
    clock_.BeginFrame(frameSeconds);
    localClock_.OnFrame(frameSeconds);

    // 4. Fixed physics steps.
    RunPendingStarts();
    // Time left over carries to the next frame. With a 0.02 s step, a frame of 0.05 s runs two
    // steps and keeps 0.01; another 0.05 s makes 0.06 and runs three.
    physicsAccumulator_ += clock_.deltaTime();
    const double step = clock_.fixedDeltaTime();
    // A frame may owe more steps than any machine can run (a stall, a huge time scale or
    // frame time); past the cap the debt is dropped, so a frame always ends.
    if (physicsAccumulator_ > kMaxPhysicsStepsPerFrame * step) {
        const double dropped = physicsAccumulator_ - kMaxPhysicsStepsPerFrame * step;
        physicsAccumulator_ = kMaxPhysicsStepsPerFrame * step;
        Log::Warning("physics fell behind: dropped " + std::to_string(dropped) +
                     " s of game time after " + std::to_string(kMaxPhysicsStepsPerFrame) +
                     " steps this frame");
    }
    if (!(physicsAccumulator_ >= 0.0)) physicsAccumulator_ = 0.0;  // NaN too
    // The tolerance lets a remainder that rounding left just under a full step count as one.
    // Subtracting the step can then end slightly below zero, which is reset after the loop.
    while (physicsAccumulator_ >= step - GameClock::kEpsilon) {
        physicsAccumulator_ -= step;
        clock_.BeginPhysicsStep();
        scheduler_.BeginPhysicsStep();
        // Components added by a hook may extend this list mid-walk, which the index survives; they
        // are passed over until RunPendingStarts has started them. Removed ones stay listed but
        // are no longer live.
        for (std::size_t i = 0; i < physicsSteppers_.size(); ++i) {
            Component* c = physicsSteppers_[i];
            if (c->live_ && c->started_) SafeCall(*c, "OnPhysicsStep", [c] { c->OnPhysicsStep(); });
        }
        scheduler_.ResumePhysicsStepWaits();
        if (auto physics = physics_.lock()) physics->Step(step);
        clock_.EndPhysicsStep();
    }
    if (physicsAccumulator_ < 0.0) physicsAccumulator_ = 0.0;

    // 5. Updates, in creation order.
    RunPendingStarts();
    // Starts were run again just above, so components made during the physics steps get OnStart
    // before their first OnUpdate. Those added during this walk wait for the next run of pending
    // starts.
    for (std::size_t i = 0; i < updaters_.size(); ++i) {
        Component* c = updaters_[i];
        if (c->live_ && c->started_) SafeCall(*c, "OnUpdate", [c] { c->OnUpdate(); });
    }

    // 6. Delayed calls, then routines waiting for time or a frame.
    scheduler_.RunDueInvokes();
    scheduler_.ResumeFrameWaits();

    // 7. Tweens.
    hooks_->Run(FramePhase::Tweens, clock_.deltaTime());
    hooks_->Run(FramePhase::Pool, clock_.deltaTime());

    // 8. Late updates.
    for (std::size_t i = 0; i < lateUpdaters_.size(); ++i) {
        Component* c = lateUpdaters_[i];
        if (c->live_ && c->started_) SafeCall(*c, "OnLateUpdate", [c] { c->OnLateUpdate(); });
    }

    // 9. Drawing (front ends).
    hooks_->Run(FramePhase::Draw, clock_.deltaTime());

    // 10. End-of-frame routines.
    scheduler_.ResumeEndOfFrameWaits();

    // 11. Due removals.
    ProcessRemovals(false);
    // Comes after the frame's last walk, because it erases from the vectors those walks index. An
    // object destroyed without delay in OnUpdate therefore still gets its late update and is still
    // there for the draw hooks.
    CompactLists();
    scheduler_.Compact();
}

}  // namespace sw
