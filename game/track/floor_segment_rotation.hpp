#pragma once

#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw::game {

/// Spins a set of floor segments about their own up axes, all at one rate.
class FloorSegmentRotation : public Component {
  public:
    std::vector<Ref<GameObject>> FloorSegment;  ///< the objects turned
    float SpeedOfSegment = 0.0f;                ///< degrees per second
    void OnUpdate() override;
};

}  // namespace sw::game
