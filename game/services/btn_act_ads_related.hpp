#pragma once

#include <string>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw::game {

/// Button actions around ads on the gameplay pages: the revive-for-coins button, the
/// insufficient-coins notice's OK and the rewarded-video buttons. Reached through
/// `myScript`.
class BtnAct_AdsRelated : public Component {
  public:
    static BtnAct_AdsRelated* myScript;

    /// Shown when a coin revive cannot be paid.
    Ref<GameObject> _insufficientCoins;

    void OnCreate() override;
    void OnDestroy() override;

    /// Asks the ad scheduler for a rewarded video whose reward is `_videoType`.
    void BtnAct_CallRewardVideo(int _videoType);
    /// Revives a failed run at the last save point for 500 coins.
    void ReviveWith500Coins();
    /// Closes the insufficient-coins notice.
    void OK();
    /// For buttons wired in data: the video type as decimal text ("2", "6").
    void CallRewardVideoText(const std::string& videoType);
};

}  // namespace sw::game
