#pragma once

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw::game {

/// Shows its panel while a daily-bonus claim is running.
class TwoxVideoScript : public Component {
  public:
    Ref<GameObject> _pannel;

    void OnUpdate() override;
};

}  // namespace sw::game
