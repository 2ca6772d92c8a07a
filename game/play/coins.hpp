#pragma once

#include "platform/core/component.hpp"

namespace sw::game {

/// A coin pick-up on the track: registers with the scene's coin counter, and when the
/// vehicle drives through it counts its value once and disappears 0.2 s later.
class Coins : public Component {
  public:
    static constexpr double kRemoveDelay = 0.2;  ///< seconds between pick-up and removal

    int CoinsValue = 1;

    void OnStart() override;
    void OnTriggerEnter(Collider& other) override;
    void OnDestroy() override;

    /// Taken by the vehicle in this run (it still stands until its removal falls due).
    bool taken() const { return taken_; }

  private:
    bool taken_ = false;
};

}  // namespace sw::game
