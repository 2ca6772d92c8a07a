#pragma once

#include <cstdint>

#include "platform/core/game_object.hpp"
#include "platform/core/ref.hpp"

namespace sw {

/// What `object.GetComponent<T>()` gives, kept between calls for components that ask for a
/// neighbour every frame or step. The first live T stays the first until it is removed, as
/// new components only ever join at the end; "none" holds until a component is added.
template <class T>
class SiblingRef {
  public:
    T* Get(const GameObject& object) {
        if (T* kept = kept_.Get(); kept && !kept->destroyRequested()) return kept;
        if (none_ && addsSeen_ == object.componentsAdded()) return nullptr;
        T* found = object.GetComponent<T>();
        kept_.Reset(found);
        none_ = found == nullptr;
        addsSeen_ = object.componentsAdded();
        return found;
    }

  private:
    Ref<T> kept_;
    bool none_ = false;
    std::uint64_t addsSeen_ = 0;
};

}  // namespace sw
