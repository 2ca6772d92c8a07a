#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/frame_hook_handle.hpp"
#include "platform/core/frame_hook_list.hpp"
#include "platform/core/game_clock.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/live_list.hpp"
#include "platform/core/local_clock.hpp"
#include "platform/core/main_thread_queue.hpp"
#include "platform/core/random.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/core/scheduler.hpp"

namespace sw {

class Blueprint;
class PrefStore;

/// Advances the physics world one fixed step and delivers its trigger/collision events.
class PhysicsStepper {
  public:
    virtual ~PhysicsStepper() = default;
    /// One step of `seconds` (the fixed step).
    virtual void Step(double seconds) = 0;
};

/// Observable events for traces and tools: "scene-loaded World01 3", "pref Foo=3", ...
class EventTrace {
  public:
    using Listener = std::function<void(const std::string& event)>;
    void Emit(const std::string& event) {
        if (listeners_.empty()) return;
        auto copy = listeners_;
        for (auto& [id, fn] : copy) fn(event);
    }
    int AddListener(Listener fn) {
        listeners_.emplace_back(next_, std::move(fn));
        return next_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    bool active() const { return !listeners_.empty(); }

  private:
    std::vector<std::pair<int, Listener>> listeners_;
    int next_ = 1;
};

/// The scene world: owns every object, runs the frame, holds the clocks, scheduler,
/// scenes, resources and services. Main thread only.
class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine game code reaches without being handed one (the game's stored state, its
    /// static helpers): the engine of the innermost open Scope on this thread, else the most
    /// recently made engine of this thread that is still alive; null on any other thread.
    static Engine* Current();
    /// Current(), or a std::logic_error saying `what` needed an engine.
    static Engine& RequireCurrent(const char* what);

    /// Makes `engine` the current one for a block. Every frame, scene build and blueprint
    /// instantiation runs in a scope of its own engine, so game code sees the engine that
    /// runs it even while another one exists. An engine destroyed while a scope of it is
    /// open is dropped from the scope at once (and the fault logged), never read again.
    class Scope {
      public:
        explicit Scope(Engine& engine);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        Engine* engine_;
    };

    GameClock& clock() { return clock_; }
    const GameClock& clock() const { return clock_; }
    LocalClock& localClock() { return localClock_; }
    Scheduler& scheduler() { return scheduler_; }
    SceneManager& scenes() { return scenes_; }
    Resources& resources() { return resources_; }
    Random& random() { return random_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    EventTrace& trace() { return trace_; }

    /// The preference store; an in-memory one until a front end installs the file store.
    PrefStore& prefs() { return *prefs_; }
    /// The same store, shared: for holders that must keep it while another is installed.
    std::shared_ptr<PrefStore> sharedPrefs() const { return prefs_; }
    void SetPrefs(std::shared_ptr<PrefStore> store);

    /// Services by interface type (ad network, remote config, ...); null when absent.
    template <class T>
    T* Service() const {
        // Input, physics and the runner ask for theirs every frame: an index, not a search
        // of the map by type name.
        const std::size_t slot = ServiceSlot<std::remove_cv_t<T>>();
        return slot < serviceSlots_.size() ? static_cast<T*>(serviceSlots_[slot]) : nullptr;
    }
    /// The same, shared: for holders that must not outlive a replaced service unnoticed.
    template <class T>
    std::shared_ptr<T> ServiceShared() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }
    template <class T>
    void SetService(std::shared_ptr<T> service) {
        const std::size_t slot = ServiceSlot<std::remove_cv_t<T>>();
        if (slot >= serviceSlots_.size()) serviceSlots_.resize(slot + 1, nullptr);
        std::shared_ptr<void>& held = services_[std::type_index(typeid(T))];
        // The slot is the new one before the old service goes, so a service that looks
        // itself up while it is destroyed finds its successor, as the map alone gave.
        serviceSlots_[slot] = service.get();
        held = std::move(service);
    }

    // Objects.
    /// A new active object at the root (or under `parent`), in the current scene.
    GameObject* CreateObject(const std::string& name, Transform* parent = nullptr);
    /// Removes `object` (and its children) at the end of the frame in which `delaySeconds`
    /// of game time have passed.
    void Destroy(GameObject* object, double delaySeconds = 0.0);
    void Destroy(Component* component, double delaySeconds = 0.0);
    /// Keeps the object's whole tree across scene loads.
    void DontDestroyOnLoad(GameObject* object);
    /// A fresh tree from a blueprint. Throws BlueprintError when its data does not fit.
    GameObject* Instantiate(const Blueprint& blueprint, Transform* parent = nullptr);
    /// A copy of an object tree with every registered component and field; references
    /// inside the tree point at the copies.
    GameObject* Clone(GameObject& original, Transform* parent = nullptr);

    // Finding.
    /// First active object named `name`, or a '/'-separated path from a root.
    GameObject* Find(const std::string& name) const;
    GameObject* FindIncludingInactive(const std::string& name) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    /// What FindObjectsOfType<T> finds (components of type T or derived, on objects active in
    /// the scene unless `includeInactive`), in creation order, from a list kept per type:
    /// the walk touches only components of that type, never every object. For the per-frame
    /// walks of renderers and the UI.
    template <class T>
    std::vector<T*> LiveComponents(bool includeInactive = false);
    /// What FindObjectOfType<T> finds, from the same per-type list.
    template <class T>
    T* FindLive(bool includeInactive = false);
    /// Root objects in creation order (persistent ones included).
    std::vector<GameObject*> Roots() const;
    /// Every live object (not removed yet) in creation order.
    std::vector<GameObject*> AllObjects() const;
    /// Scene path "Root/Child/Leaf" of an object.
    static std::string PathOf(const GameObject& object);
    /// A live object by its creation serial, or null.
    GameObject* FindBySerial(std::uint64_t serial) const;

    // The frame.
    /// Physics steps one frame may run (5 s of game time at the usual 0.02 s step).
    static constexpr int kMaxPhysicsStepsPerFrame = 250;
    /// Runs one frame of `frameSeconds` of unscaled time (see the frame order).
    void Frame(double frameSeconds);
    /// The physics world that takes the fixed steps, held weakly: its owner (the physics
    /// service) keeps it alive, and a world that is gone simply takes no more steps.
    void SetPhysics(std::weak_ptr<PhysicsStepper> physics) { physics_ = std::move(physics); }
    /// Adds a system callback at a phase of the frame; it receives the scaled frame time
    /// (Input: the unscaled one) and runs until the returned handle goes.
    [[nodiscard]] FrameHookHandle AddFrameHook(FramePhase phase, FrameHookList::Hook hook);
    /// Physics steps whose time has not come yet, as a fraction of a step (for drawing).
    double physicsInterpolation() const { return physicsAccumulator_ / clock_.fixedDeltaTime(); }

    /// While a batch is open, creation hooks wait; closing the last one runs them in
    /// creation order. Scene builds and blueprint instantiation run inside one.
    class Batch {
      public:
        explicit Batch(Engine& engine) : engine_(engine) { ++engine_.batchDepth_; }
        ~Batch() { engine_.EndBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        Engine& engine_;
    };

    /// Removes everything now, persistent objects included (shutdown, tests).
    void DestroyAll();

    // Used by GameObject, Component and Transform.
    void OnComponentAdded(Component& component);
    void OnParentChanged(GameObject& object);
    void OnActiveChanged(GameObject& object);
    void OnEnabledChanged(Component& component);
    int RootIndexOf(const GameObject& object) const;

  private:
    /// A small index per service type, handed out on its first use in the process, the
    /// same for every engine.
    static std::size_t NextServiceSlot();
    template <class T>
    static std::size_t ServiceSlot() {
        static const std::size_t slot = NextServiceSlot();
        return slot;
    }

    struct PendingRemoval {
        Ref<GameObject> object;
        Ref<Component> component;
        double due;
    };
    void EndBatch();
    void RunCreationHooks(Component& c);
    void RefreshSubtree(GameObject& object, bool parentActive);
    void MarkActivity(GameObject& object, bool parentActive, std::vector<Ref<GameObject>>& changed);
    void Enliven(Component& c);
    void Deaden(Component& c);
    void RunPendingStarts();
    void SwitchScene(const SceneInfo& scene);
    void ProcessRemovals(bool all);
    void RemoveNow(GameObject& object);
    void RemoveComponentNow(Component& component);
    void CompactLists();
    GameObject* FindInTree(const std::string& name, bool includeInactive) const;
    template <class Fn>
    void SafeCall(Component& c, const char* hook, Fn&& fn);
    template <class T>
    const std::vector<T*>& LiveListOf();

    GameClock clock_;
    LocalClock localClock_;
    Scheduler scheduler_;
    SceneManager scenes_;
    Resources resources_;
    Random random_;
    MainThreadQueue mainThread_;
    EventTrace trace_;
    std::shared_ptr<PrefStore> prefs_;
    int prefsListener_ = 0;
    std::map<std::type_index, std::shared_ptr<void>> services_;  // owns them
    // services_[T].get() at T's ServiceSlot; null where none is set.
    std::vector<void*> serviceSlots_;

    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
    std::vector<Component*> components_;                // creation order, for the frame walk
    // The components whose types override each per-frame hook, in creation order.
    std::vector<Component*> physicsSteppers_;
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Component*> pendingCreation_;  // waiting for the batch to close
    std::vector<Ref<Component>> pendingStarts_;
    // The lists last handed out by the two above, kept for their room: a scene's batch holds
    // thousands of components, and a list regrown from nothing for each one costs more than
    // the hooks it runs.
    std::vector<Component*> creationSpare_;
    std::vector<Ref<Component>> startSpare_;
    std::vector<PendingRemoval> removals_;
    // Per-type lists, made on first use (LiveComponents) and kept up to date from then on.
    std::map<std::type_index, std::unique_ptr<LiveListBase>> liveLists_;
    // Shared with the hooks' handles, which may outlive the engine.
    std::shared_ptr<FrameHookList> hooks_ = std::make_shared<FrameHookList>();
    std::weak_ptr<PhysicsStepper> physics_;
    double physicsAccumulator_ = 0.0;
    int batchDepth_ = 0;
    int currentScene_ = -1;
    std::uint64_t nextSerial_ = 1;
    bool listsDirty_ = false;

    friend class GameObject;
};

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
    for (const auto& o : objects_) {
        if (o->destroyRequested() || (!includeInactive && !o->activeInHierarchy())) continue;
        if (T* c = o->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
const std::vector<T*>& Engine::LiveListOf() {
    auto& slot = liveLists_[std::type_index(typeid(T))];
    if (!slot) {
        auto list = std::make_unique<LiveList<T>>();
        for (Component* c : components_) {
            if (!c->destroyRequested()) list->Offer(*c);
        }
        slot = std::move(list);
    }
    return static_cast<const LiveList<T>&>(*slot).items;
}

template <class T>
std::vector<T*> Engine::LiveComponents(bool includeInactive) {
    std::vector<T*> out;
    for (T* c : LiveListOf<T>()) {
        if (c->destroyRequested()) continue;
        if (includeInactive || c->gameObject().activeInHierarchy()) out.push_back(c);
    }
    return out;
}

template <class T>
T* Engine::FindLive(bool includeInactive) {
    for (T* c : LiveListOf<T>()) {
        if (c->destroyRequested()) continue;
        if (includeInactive || c->gameObject().activeInHierarchy()) return c;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
        if (o->destroyRequested() || (!includeInactive && !o->activeInHierarchy())) continue;
        for (T* c : o->GetComponents<T>()) out.push_back(c);
    }
    return out;
}

}  // namespace sw
