#pragma once

#include <algorithm>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/component.hpp"

namespace sw {

/// The components of one type (derived types included) that an engine holds, in creation
/// order, kept up to date as components are added and removed. What renderers and the UI
/// walk every frame, instead of every object of the scene.
class LiveListBase {
  public:
    virtual ~LiveListBase() = default;
    /// A component was added to the engine: kept when it is of the list's type.
    virtual void Offer(Component& component) = 0;
    /// Drops the components removed this frame (before they are deleted).
    virtual void Compact() = 0;
};

template <class T>
class LiveList final : public LiveListBase {
  public:
    void Offer(Component& component) override {
        // Once per component added, never per frame. A scene adds thousands of components
        // of a few dozen types, and a failed dynamic_cast walks the whole hierarchy; the
        // answer depends only on the component's own type, so it is asked once per type.
        const std::type_index type(typeid(component));
        auto verdict = verdicts_.find(type);
        if (verdict == verdicts_.end()) {
            verdict = verdicts_.emplace(type, dynamic_cast<T*>(&component) != nullptr).first;
        }
        // The cast itself stays, for the pointer to T where T is not the first base.
        if (verdict->second) items.push_back(dynamic_cast<T*>(&component));
    }
    void Compact() override {
        std::erase_if(items, [](const T* c) { return c->destroyRequested(); });
    }

    std::vector<T*> items;

  private:
    std::unordered_map<std::type_index, bool> verdicts_;
};

}  // namespace sw
