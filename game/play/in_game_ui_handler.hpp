#pragma once

#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw {
class Image;
class StyledText;
class Text;
}  // namespace sw

namespace sw::game {

/// The HUD controller of a gameplay scene: the in-game HUD with the vehicle controls,
/// the pause, level-fail and revive pages, the help pages and the loading overlay, and
/// the level-complete flow with its rewards and progression. Reached through `Instance`.
///
/// The page half lives in in_game_ui_handler.cpp, the level-complete half in
/// in_game_ui_level_complete.cpp.
class InGameUIHandler : public Component {
  public:
    static InGameUIHandler* Instance;

    static constexpr int kReviveCost = 500;            ///< coins
    static constexpr double kFinishJingleDelay = 2.0;  ///< seconds from LC to the jingle
    static constexpr double kPopUpDelay = 1.0;         ///< seconds from LCPage to a pop-up
    static constexpr double kDetailsDelay = 0.5;       ///< seconds from LCPage to the breakdown
    static constexpr float kCountDelay = 0.15f;        ///< seconds before the counters start
    static constexpr float kCountTime = 0.5f;          ///< seconds the counters run

    // Canvases and pages.
    Ref<GameObject> RccCanvas;  ///< the vehicle controls
    Ref<GameObject> OurCanvas;  ///< the HUD canvas that holds the pages
    Ref<GameObject> LevelComplete;
    Ref<GameObject> LevelFaild;
    Ref<GameObject> Pause;
    Ref<GameObject> Revive;
    Ref<GameObject> Help;                   ///< first-play help
    Ref<GameObject> SavepointHelp;          ///< save-point help
    Ref<GameObject> LoadingCanvas;          ///< shown while leaving the scene
    std::vector<Ref<Text>> TotalScoreTxts;  ///< texts that show the stored balance
    /// The control scheme the next press applies: 0 or 2.
    int DefaultValue = 0;

    // The level-complete page.
    int LC2Xcoins = 1;  ///< multiplier of the level's coins; 2 after the double-coins video
    bool VideoReward_2x = false;
    int currentRewardCoins = 0;
    int Current2xValue = 1;
    int DoubleReward = 0;
    std::vector<int> RewardAmount{2000, 5000, 10000};  ///< bonuses of levels 40, 50, 90
    std::vector<Ref<GameObject>> SpecificCar;          ///< vehicles doubling levels 20, 45
    Ref<Text> TxtTotalScoreLC;
    Ref<Text> TxtTotalScoreLC2;
    Ref<Text> collectedCoins;
    Ref<Text> eachLevelBonus;
    Ref<StyledText> coinsRewardTextTMP;
    Ref<Image> _carUnlock;
    std::string Car02Sprite;
    std::string Car04Sprite;
    Ref<Image> _worldUnlock;
    std::string world02Sprite;
    std::string world03Sprite;
    std::string world04Sprite;
    std::string world05Sprite;
    Ref<Image> _SpecificCarUnlockICon;
    std::string SpecificCar01Sprite;
    std::string SpecificCar02Sprite;
    Ref<GameObject> BTnDoubleReward;

    void OnCreate() override;
    void OnStart() override;
    /// The pause key (P, Start), the back key and losing the window open the pause page
    /// while driving; the pause key closes it again. Pages take their own back presses.
    void OnUpdate() override;
    /// The on-screen driving controls go with the controls canvas.
    void OnLateUpdate() override;
    void OnDestroy() override;

    /// "Retry", "NextLevel", "Garage", "Home", "Pause" or "Resume"; others do nothing.
    void InGameUIAction(const std::string& name);
    void InGameEnable();
    void InGameDisable();
    void PauseEnable();
    void ResumeEnable();
    void LF();
    void LFEnable();
    void ReviveEnable();
    void ReviveClose();
    void Help_Continue();
    void Show_SavepointHelp();
    void Hide_SavepointHelp();
    void TimeScaleZero();
    void TimeScaleOne();
    void ChangeControllsDown();
    void ChangeControllsUp();
    void UpdateText();
    void UpdateScore(int Score);

    // Level complete (in_game_ui_level_complete.cpp).
    void LC();
    void LCEnable();
    void Success_2XLCCoins();
    void LCPage();
    void LevelSucessDetails();
    void UpdateLevelSuccessScore(int value);
    void UpdatecollectedCoins(int value);
    void UpdateeachLevelBonus(int value);
    void LevelDoubleReward();

    /// The on-screen control scheme the last press applied, or −1 before any press.
    int appliedControlScheme() const { return appliedControlScheme_; }
    /// The double-coins offer is showing and has not been answered.
    bool offerOpen() const { return offerOpen_; }
    /// This run's coins have been paid (the level-complete page has been shown).
    bool levelPaid() const { return levelPaid_; }

  private:
    void LeaveScene(const std::string& sceneName);
    /// Back to the menu scene, which opens on `page` ("Home" or "Garage").
    void LeaveForMenu(const std::string& page);
    void ShowOnly(GameObject* page);
    Routine FinishRoutine();
    int PickedUpCoins() const;
    void CountUp(float target, void (InGameUIHandler::*update)(int));

    int appliedControlScheme_ = -1;
    bool offerOpen_ = false;
    bool levelPaid_ = false;
};

}  // namespace sw::game
