#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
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
        const std::type_info& info = typeid(component);
        // A type met again is told by the address of its type_info, which costs a compare
        // where the map's key hashes the whole mangled name. The address only ever proves a
        // type; one that misses (a slot shared with another type, or a second type_info for
        // the same type from another library) is decided by the map, as before.
        Seen& seen = seen_[(reinterpret_cast<std::uintptr_t>(&info) >> 4) % kSeenSlots];
        if (seen.info != &info) {
            const std::type_index type(info);
            auto verdict = verdicts_.find(type);
            if (verdict == verdicts_.end()) {
                verdict = verdicts_.emplace(type, dynamic_cast<T*>(&component) != nullptr).first;
            }
            seen = {&info, verdict->second};
        }
        // The cast itself stays, for the pointer to T where T is not the first base.
        if (seen.keep) items.push_back(dynamic_cast<T*>(&component));
    }
    void Compact() override {
        std::erase_if(items, [](const T* c) { return c->destroyRequested(); });
    }

    std::vector<T*> items;

  private:
    struct Seen {
        const std::type_info* info = nullptr;
        bool keep = false;
    };
    static constexpr std::size_t kSeenSlots = 64;  ///< a scene has a few dozen types

    std::unordered_map<std::type_index, bool> verdicts_;
    std::array<Seen, kSeenSlots> seen_{};
};

}  // namespace sw
