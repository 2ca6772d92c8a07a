#pragma once

#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw::game {

class MovementAnimation;

/// Restarts the level's movement animations when the vehicle is reset or revived for
/// coins; everything else a run has changed (dropped drums, opened doors) stays as it is.
/// A level carries its own, listing its ramps; the world scene keeps an empty one for
/// levels that have none.
class Rampsrestart : public Component {
  public:
    /// The movement animations a reset restarts.
    std::vector<Ref<MovementAnimation>> moves;

    /// Restarts every movement animation in `moves`; an empty list does nothing.
    void Restart();
    /// How many restarts have run (for tools and tests).
    int restartCount() const { return restartCount_; }

  private:
    int restartCount_ = 0;
};

}  // namespace sw::game
