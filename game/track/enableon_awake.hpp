#pragma once

#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw::game {

/// Switches on objects that the level keeps switched off in its data (so they stay out
/// of the way while the level is edited) as soon as this object comes to life.
class EnableonAwake : public Component {
  public:
    std::vector<Ref<GameObject>> GameobjecstTobeenableonStart;

    void OnCreate() override;
};

}  // namespace sw::game
