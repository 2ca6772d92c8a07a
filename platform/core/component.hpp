#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/core/ref.hpp"
#include "platform/core/routine.hpp"

namespace sw {

class Engine;
class GameObject;
class Transform;
class GameClock;
class Collider;   // platform/physics
class Collision;  // platform/physics

/// The per-frame hooks a component type can override; the frame only walks components
/// whose type overrides a hook.
enum FrameHook : std::uint8_t {
    kPhysicsStepHook = 1,
    kUpdateHook = 2,
    kLateUpdateHook = 4,
    kAllFrameHooks = kPhysicsStepHook | kUpdateHook | kLateUpdateHook,
};

/// Behaviour attached to a scene object. Override the hooks you need; the engine calls
/// them in the order of the frame (OnCreate, OnEnable, OnStart, OnPhysicsStep, OnUpdate,
/// OnLateUpdate, trigger/collision hooks, OnDisable, OnDestroy).
class Component : public Tracked {
  public:
    Component() = default;
    ~Component() override = default;

    /// Once, when the component first exists on an object that is active in the scene.
    virtual void OnCreate() {}
    /// Each time it becomes enabled and active in the scene.
    virtual void OnEnable() {}
    /// Once, before its first update, after every creation hook of its scene build.
    virtual void OnStart() {}
    /// Each fixed physics step (0.02 s), before the world advances.
    virtual void OnPhysicsStep() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(Collision&) {}
    /// After every physics step in which a contact begun earlier goes on, while either
    /// side is awake (bodies asleep on each other or on static ground stay quiet).
    virtual void OnCollisionStay(Collision&) {}
    /// After the physics step in which a contact ends, or its collider goes away.
    virtual void OnCollisionExit(Collision&) {}
    virtual void OnDisable() {}
    /// Once, when it or its object is removed (only if OnCreate ran).
    virtual void OnDestroy() {}

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    Engine& engine() const;
    const GameClock& clock() const;

    bool enabled() const { return enabled_; }
    void enabled(bool value);
    /// Enabled, on an object active in the scene, and created.
    bool isActiveAndEnabled() const { return live_; }
    bool destroyRequested() const { return destroyRequested_; }
    /// OnCreate has run (its object has been active in the scene at least once).
    bool created() const { return created_; }
    /// Registered type name ("" for unregistered types).
    const std::string& TypeName() const;

    // Delayed named calls on the game clock (dropped when this component goes away).
    void Invoke(const std::string& name, double seconds, std::function<void()> fn);
    void InvokeRepeating(const std::string& name, double seconds, double interval,
                         std::function<void()> fn);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

    // Routines owned by this component (stopped when its object is deactivated or removed).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    template <class T>
    T* GetComponent() const;

  private:
    friend class Engine;
    friend class GameObject;
    template <class T>
    friend std::unique_ptr<T> MakeComponent();

    GameObject* object_ = nullptr;
    // Which per-frame hooks the type overrides (FrameHook bits); a component made without
    // knowing its type is walked for all of them.
    std::uint8_t frameHooks_ = kAllFrameHooks;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;
    bool destroyRequested_ = false;
    bool startQueued_ = false;
};

/// The frame hooks `T` overrides: a hook that `T` (or a base between it and Component)
/// overrides names a member of that class, not of Component.
template <class T>
constexpr std::uint8_t FrameHooksOf() {
    using Hook = void (Component::*)();
    std::uint8_t hooks = 0;
    if (!std::is_same_v<decltype(&T::OnPhysicsStep), Hook>) hooks |= kPhysicsStepHook;
    if (!std::is_same_v<decltype(&T::OnUpdate), Hook>) hooks |= kUpdateHook;
    if (!std::is_same_v<decltype(&T::OnLateUpdate), Hook>) hooks |= kLateUpdateHook;
    return hooks;
}

/// A new component of type `T`, marked with the frame hooks it overrides.
template <class T>
std::unique_ptr<T> MakeComponent() {
    auto component = std::make_unique<T>();
    component->frameHooks_ = FrameHooksOf<T>();
    return component;
}

}  // namespace sw
