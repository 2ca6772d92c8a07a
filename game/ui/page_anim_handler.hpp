#pragma once

#include <vector>

#include "platform/core/component.hpp"

namespace sw::game {

class TweenHandler;

/// Drives every TweenHandler of one page together; changes no active flag.
class PageAnimHandler : public Component {
  public:
    std::vector<Ref<TweenHandler>> Tween_Objs;  ///< filled when created, in hierarchy order

    /// Collects the handlers on this object and its descendants that are on now.
    void OnCreate() override;
    void Call_TweenIn();
    void Call_TweenOut();
};

}  // namespace sw::game
