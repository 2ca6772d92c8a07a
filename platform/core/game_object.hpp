#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/ref.hpp"
#include "platform/core/transform.hpp"

namespace sw {

class Component;
class Engine;

/// A scene object: name, tag, layer, own active flag, transform, ordered components.
/// Made and removed only through the Engine, which owns it.
class GameObject : public Tracked {
  public:
    GameObject(Engine& engine, std::string name, std::uint64_t serial);
    ~GameObject() override;

    Engine& engine() const { return engine_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void name(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void tag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void layer(int l) {
        if (l == layer_) return;
        layer_ = l;
        ++layerRevision_;
    }
    /// Changes whenever any object's layer changes, so a cache of layers (the physics
    /// world's, looked at every step) need not read every object's to stay right.
    static std::uint64_t layerRevision() { return layerRevision_; }

    /// The object's own active flag.
    bool activeSelf() const { return activeSelf_; }
    /// It and every ancestor are active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Switches the object on or off; components below hear OnEnable/OnDisable, and
    /// routines of objects that go inactive stop.
    void SetActive(bool active);

    /// Survives scene loads (applies to the whole tree of its root).
    bool persistent() const;
    /// Removal pending (Destroy was called and has fallen due or will).
    bool destroyRequested() const { return destroyRequested_; }
    /// Creation order across the run; stable sort key.
    std::uint64_t serial() const { return serial_; }
    /// Build index of the scene the object belongs to, or -1 for persistent objects.
    int sceneHandle() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    Component* AddComponentOfType(std::unique_ptr<Component> component);
    /// Components ever added to the object: a look-up that found none holds while it stands.
    std::uint64_t componentsAdded() const { return componentsAdded_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Engine;
    friend class Transform;

    void RefreshActiveInHierarchy();
    void CollectSubtree(std::vector<GameObject*>& out);

    Engine& engine_;
    Transform transform_;
    static inline std::uint64_t layerRevision_ = 0;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    bool destroyRequested_ = false;
    int scene_ = -1;
    std::uint64_t serial_;
    std::vector<std::unique_ptr<Component>> components_;
    std::uint64_t componentsAdded_ = 0;
};

}  // namespace sw

#include "platform/core/component.hpp"

namespace sw {

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->frameHooks_ = FrameHooksOf<T>();
    T* raw = component.get();
    AddComponentOfType(std::move(component));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (c->destroyRequested()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (c->destroyRequested()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_.children()) {
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.children()) {
        for (T* t : child->gameObject().GetComponentsInChildren<T>(includeInactive))
            out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    }
    return nullptr;
}

}  // namespace sw

namespace sw {

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

}  // namespace sw
