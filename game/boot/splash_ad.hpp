#pragma once

#include <string>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw::game {

/// The splash controller on the persistent boot object: applies the global mute switch,
/// hides the launch screen and offers a test mode that opens every level, world and
/// vehicle. A second copy removes itself.
class SplashAd : public Component {
  public:
    static SplashAd* instance;

    Ref<GameObject> _launchScreen;
    /// The text stored under "MYSOUNDS"; "Off" mutes all audio.
    std::string Is_Sound;
    bool testMode = false;
    bool _rateUsLaunchDisplay = false;

    void OnCreate() override;
    void OnDestroy() override;

    /// Bound to the close button of a daily-bonus claim panel.
    void CloseClaimPannel();

  private:
    Routine TestModeRoutine();
};

}  // namespace sw::game
