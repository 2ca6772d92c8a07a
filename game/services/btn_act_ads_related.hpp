#pragma once

#include <string>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw::game {

/// The button actions around ads: rewarded-video buttons and their rewards, the
/// revive-for-coins button and its insufficient-coins notice, the maker's link buttons,
/// the share link, sign-in and the achievements view. Reached through `myScript`.
class BtnAct_AdsRelated : public Component {
  public:
    static BtnAct_AdsRelated* myScript;

    /// Shown when a coin revive cannot be paid.
    Ref<GameObject> _insufficientCoins;
    /// Optional; active exactly while the extra double-reward offer is on.
    Ref<GameObject> _extra2xButton;
    /// A copy of the shared extra double-reward switch, refreshed every frame.
    int _extra2xbool = 0;
    /// This app's store details address, set by the share link.
    std::string appUrl;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    /// Asks the ad scheduler for a rewarded video whose reward is `_videoType`.
    void BtnAct_CallRewardVideo(int _videoType);
    /// Pays the reward of a watched video of `_videoType`.
    void onrewardthis(int _videoType);
    /// Revives a failed run at the last save point for 500 coins.
    void ReviveWith500Coins();
    /// Closes the insufficient-coins notice.
    void OK();

    void BtnAct_MoreGames();
    void Call_FbLike();
    void Call_InstaFollow();
    void Call_TwitterFollow();
    void Call_YoutubeSubscribe();
    void Call_Policy();
    void Call_terms();
    void Call_RateGame();
    void NativeShareLink();
    void Call_FBShareGame();
    void Call_NativeShareGameScore();
    void Call_NativeShare();
    void BtnAct_SignIn();
    void BtnAct_Ach();

    /// This app's page in the store: the details address, "?id=" and the package.
    std::string StoreDetailsUrl() const;
    /// For buttons wired in data: the video type as decimal text ("2", "6").
    void CallRewardVideoText(const std::string& videoType);

  private:
    void RefreshExtra2x();
};

}  // namespace sw::game
