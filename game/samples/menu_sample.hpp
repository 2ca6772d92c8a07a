#pragma once

#include "game/samples/sample_page.hpp"

#include <string>

namespace sw {
class Text;
}

namespace sw::game {

/// The sample flow's menu: play, a rewarded video that pays 1000 sample coins, the
/// leaderboard and achievements, and buttons of SDKs the game does not serve.
class MenuSample : public SamplePage {
  public:
    static MenuSample* Instance;

    /// "Coins:" and the sample coin counter.
    Ref<Text> CoinsTxt;
    /// The stored sample coin counter, apart from the game's coins.
    static constexpr const char* kCoinsKey = "MyAdCoins";
    static constexpr int kStartCoins = 100;

    void OnCreate() override;
    void OnDestroy() override;
    void OnStart() override;

    void Open();
    void PlayClick();
    void GetReward();
    void ShowLB();
    void ShowAch();
    void RequestAdmobInterstitial();
    void ShowAdmobInterstitial();
    void RequestAdmobRewarded();
    void ShowAdmobRewarded();
    void ThrowUncaughtException();
    void ShowCoins(int coins);
};

}  // namespace sw::game
