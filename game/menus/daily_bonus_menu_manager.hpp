#pragma once

#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/local_clock.hpp"
#include "platform/core/ref.hpp"

namespace sw {
class Image;
class Text;
}  // namespace sw

namespace sw::game {

/// The menu's side of the daily bonus: the button that pulses while a bonus waits and
/// otherwise counts down to local midnight, the calendar opened from it with its claimed
/// marks, the way to the special vehicle, the achievements and leaderboard, and the coin
/// animations. Reached through `_instance`.
class DailyBonusMenuManager : public Component {
  public:
    static DailyBonusMenuManager* _instance;
    static constexpr float kCoinStep = 0.2f;          ///< seconds between coin pictures
    static constexpr float kCoinCountStep = 0.0001f;  ///< seconds between counted coins
    static constexpr float kMarksDelay = 0.1f;        ///< seconds before the second marks pass

    Ref<GameObject> _dailyBonusButton;
    Ref<GameObject> _spriteChange;  ///< the button's picture, with its pulse animation
    std::string _activate;          ///< the waiting-bonus picture
    Ref<Text> _dailyBonusTime;      ///< the countdown
    std::vector<Ref<GameObject>> _claimButtons;
    std::vector<Ref<GameObject>> _tomorrowButton;
    Ref<GameObject> _dailyBonusPannel;
    Ref<GameObject> _specialCarButton;
    Ref<GameObject> _specialCarTImerText;
    Ref<GameObject> _mainMenu;
    Ref<GameObject> _backButton;
    std::vector<Ref<GameObject>> _animationCoin;  ///< five pictures
    int _scoreToUpdate = 0;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void onBonusButtonClick();
    void ButtonActivation(int _state);
    void PlayWithSpecialCar();
    void AchivementButtonPressed();
    void LeaderBoardPressed();
    void CloseClaimPannel();
    /// Starts the coin pictures' flight.
    void StartAddingCoins();
    /// Starts counting `_scoreToUpdate` coins into the balance, one a frame.
    void StartAddingScore();
    Routine AddingCoins();
    Routine AddingScoreEnCall();
    void AddCoinAddingAnimation() {}

    /// "HH:MM:SS" from `now` to the next local midnight.
    static std::string TimeToMidnight(const DateTime& now);

  private:
    Routine ClaimedMarks(bool atOnce);
    void MarkClaimed();
    int coinsToCount_ = 0;  ///< coins of a running count not yet added
};

}  // namespace sw::game
