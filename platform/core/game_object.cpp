/*
 * Ties objects and components to their engine: state changes are stored here first and then
 * reported to it, while delayed calls and routines are forwarded to its scheduler. A component
 * reaches the engine through its object, so the methods that forward to the scheduler need
 * AddComponentOfType to have run first.
 */
#include "platform/core/game_object.hpp"

#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_clock.hpp"

namespace sw {

GameObject::GameObject(Engine& engine, std::string name, std::uint64_t serial)
    : engine_(engine), transform_(*this), name_(std::move(name)), serial_(serial) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    // Repeating the current value, or switching an object whose removal is pending, never reaches
    // the engine.
    if (activeSelf_ == active || destroyRequested_) return;
    activeSelf_ = active;
    engine_.OnActiveChanged(*this);
}

// Only the root's flag counts, so a child's own persistent_ has no effect and moving it under
// another root can change the answer.
bool GameObject::persistent() const {
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject().persistent_;
}

int GameObject::sceneHandle() const {
    return persistent() ? -1 : scene_;
}

Component* GameObject::AddComponentOfType(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // Must precede OnComponentAdded: transform(), engine() and clock() all dereference object_.
    raw->object_ = this;
    // Most objects carry a few components: one allocation for them instead of regrowing
    // from one.
    if (components_.capacity() == 0) components_.reserve(4);
    components_.push_back(std::move(component));
    ++componentsAdded_;
    engine_.OnComponentAdded(*raw);
    return raw;
}

// Depth first, each parent before its children; appends to out without clearing it.
void GameObject::CollectSubtree(std::vector<GameObject*>& out) {
    out.push_back(this);
    for (Transform* child : transform_.children()) child->gameObject().CollectSubtree(out);
}

// ---------------------------------------------------------------- Component

Transform& Component::transform() const {
    return object_->transform();
}
Engine& Component::engine() const {
    return object_->engine();
}
const GameClock& Component::clock() const {
    return object_->engine().clock();
}

void Component::enabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // A component not yet attached just keeps the flag, since it has no engine to tell.
    if (object_ && !destroyRequested_) object_->engine().OnEnabledChanged(*this);
}

const std::string& Component::TypeName() const {
    // Static because the name is returned by reference and must outlive the call when the registry
    // does not know the type.
    static const std::string kUnregistered;
    const ComponentType* type = ComponentRegistry::Global().Find(std::type_index(typeid(*this)));
    return type ? type->name() : kUnregistered;
}

void Component::Invoke(const std::string& name, double seconds, std::function<void()> fn) {
    engine().scheduler().Invoke(*this, name, seconds, std::move(fn));
}

void Component::InvokeRepeating(const std::string& name, double seconds, double interval,
                                std::function<void()> fn) {
    engine().scheduler().Invoke(*this, name, seconds, std::move(fn), interval);
}

void Component::CancelInvoke(const std::string& name) {
    engine().scheduler().CancelInvoke(*this, name);
}
void Component::CancelInvoke() {
    engine().scheduler().CancelAllInvokes(*this);
}
bool Component::IsInvoking(const std::string& name) const {
    return engine().scheduler().IsInvoking(*this, name);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return engine().scheduler().Start(*this, std::move(routine));
}
void Component::StopRoutine(const RoutineHandle& handle) {
    engine().scheduler().Stop(handle);
}
void Component::StopAllRoutines() {
    engine().scheduler().StopAll(*this);
}

}  // namespace sw
