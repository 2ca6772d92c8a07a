#pragma once

#include "platform/core/component.hpp"

namespace sw::game {

/// The ad-network adapter on the persistent boot object, reached through `Instance`.
class AdController : public Component {
public:
    static AdController* Instance;

    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace sw::game
