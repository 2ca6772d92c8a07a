#pragma once

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw::game {

/// The counter-driven rate-us panel: every call of DisplayRateUsPannel counts one
/// completed level (stored, so the count outlives the run) and shows the panel on every
/// `_levelCompleteDisplayCounter`-th one, once the player has had the game for a day.
/// Reached through `instance`; a second copy removes itself.
class RateUsManager : public Component {
  public:
    static RateUsManager* instance;
    static constexpr const char* kCounterKey = "Rateus_levelsCompleted";

    Ref<GameObject> _rateUsPannel;
    int _levelCompleteCounter = 0;
    int _levelCompleteDisplayCounter = 0;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    /// Counts one completed level; true when the panel is shown for it.
    bool DisplayRateUsPannel();
    /// For scene events without a result.
    void DisplayRateUsPannelNow() { DisplayRateUsPannel(); }
    void CloseButton_RateUs();
    /// The panel's rate button: the panel gives way to the star rating page.
    void RateButton_RateUs();
};

}  // namespace sw::game
