#pragma once

#include "platform/core/component.hpp"

namespace sw::game {

/// A shine stripe sweeping across a banner: to world x = 1600 in 2.5 s, then back 800 to
/// the left and again, for as long as the element exists.
class ShineAnim : public Component {
  public:
    static constexpr float kSweepToX = 1600.0f;
    static constexpr float kJumpBack = 800.0f;
    static constexpr float kSweepTime = 2.5f;

    Ref<GameObject> ShineLine;         ///< the stripe
    Ref<Transform> ShineLineStartPos;  ///< the stripe's own transform, taken at scene start

    void OnStart() override;
    /// Completion handler of the sweep, reached by name on this object.
    void OncompleteHandler();

  private:
    void Sweep();
};

}  // namespace sw::game
