#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw {
class Text;
}

namespace sw::game {

/// The reward pop-ups: the welcome bonus, the offer to double it, the offers to double a
/// level's reward and the daily bonus by video. They share one dark backdrop; an offer's
/// close button only grows in after 3 s. Reached through `myScript()`.
class PopUpHandler : public Component {
  public:
    /// The live handler of the loaded scene, found on first use and kept.
    static PopUpHandler* myScript();
    static const std::string Is_WelComeRewardTaken;  ///< "Is_WelComeRewardTakenA"
    static constexpr float kBackdropAlpha = 0.95f;
    static constexpr float kBackdropInTime = 0.2f;   ///< seconds
    static constexpr float kBackdropOutTime = 0.1f;  ///< seconds
    static constexpr float kOpenTime = 0.25f;        ///< seconds a pop-up takes to grow
    static constexpr float kCloseTime = 0.1f;        ///< seconds it takes to shrink
    /// Seconds before an offer's close button grows in.
    static constexpr float kCloseButtonDelay = 3.0f;
    /// The coins the welcome text names; its doubling video pays them once more.
    static constexpr int kWelcomeBonus = 1000;

    /// Offer the welcome bonus as the scene starts, until it has been collected.
    bool openWelcomeOnStart = false;

    Ref<GameObject> PopUp_AlphaBG;
    Ref<GameObject> PopUp_WelComeReward;
    Ref<Text> Text_Welcome;
    Ref<GameObject> PopUp_WelComeReward2;
    Ref<Text> Text_WelCome2x;
    Ref<GameObject> Btn_WC2XClose;
    Ref<GameObject> PopUp_2XLCReward;
    Ref<GameObject> Btn_2XLCRewardClose;
    Ref<GameObject> PopUp_2XDailyBonus;
    Ref<GameObject> Btn_2XDailyBonusClose;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    /// Opens the welcome pop-up, or runs the daily bonus check once it has been collected.
    void PopUpWelcome_In();
    void BtnAct_WelComeRewardCollect();
    void PopUpWelcome_Out();
    void PopUpWelcome2_In();
    void PopUpWelcome2_Out();
    void DoubleRewardSuccess2XWC();
    void PopUp2XLCReward_In();
    void PopUp2XLCReward_Out();
    /// The level doubling video was watched: pays the level's reward once more.
    void VideoSuccess2XLCReward();
    void BtnAct_2XLCRewardCollect() {}
    void PopUp2XDailyBonus_In();
    void PopUp2XDailyBonus_Out();
    void BtnAct_2XDailyBonusCollect() {}
    /// The offers' watch-video buttons: each asks the ad scheduler for a rewarded video
    /// whose success lands in DoubleRewardSuccess2XWC, VideoSuccess2XLCReward or the daily
    /// bonus's VideoSuccess2XDailyBonus. Without an ad scheduler no video plays.
    void BtnAct_WatchVideo2XWC();
    void BtnAct_WatchVideo2XLC();
    void BtnAct_WatchVideo2XDailyBonus();
    /// The doubling video of the daily bonus was watched.
    void DoubledDailyBonus();
    /// The welcome doubling video was watched: pays the welcome coins again, then closes.
    void WelcomeDoubled();

    /// The welcome text for an application named `appName`.
    static std::string WelcomeText(const std::string& appName);

  private:
    bool welcomeDoubled_ = false;
    void FadeBackdrop(float alpha, float time, bool keepOn);
    void Open(const Ref<GameObject>& popUp, const Ref<GameObject>& closeButton);
    void Close(const Ref<GameObject>& popUp);
};

}  // namespace sw::game
