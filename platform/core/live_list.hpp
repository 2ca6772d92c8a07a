#pragma once

#include <algorithm>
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
        // Once per component added, never per frame.
        if (T* typed = dynamic_cast<T*>(&component)) items.push_back(typed);
    }
    void Compact() override {
        std::erase_if(items, [](const T* c) { return c->destroyRequested(); });
    }

    std::vector<T*> items;
};

}  // namespace sw
