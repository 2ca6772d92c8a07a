// The level-complete half of the HUD: the completion record, the double-coins offer, the
// payout with its bonuses and unlocks, and the reward breakdown.
#include <cmath>

#include "game/audio/audio_manager.hpp"
#include "game/audio/in_game_audio_manager.hpp"
#include "game/play/coins_manger.hpp"
#include "game/play/game_manager.hpp"
#include "game/play/in_game_ui_handler.hpp"
#include "game/play/level_complettion.hpp"
#include "game/play/level_rewards.hpp"
#include "game/services/ad_manager.hpp"
#include "game/services/game_analytics.hpp"
#include "game/services/play_services_handler.hpp"
#include "game/state/coin_balance.hpp"
#include "game/state/static_variables.hpp"
#include "game/ui/tween_2xlc.hpp"
#include "game/ui/tween_coins_reward.hpp"
#include "game/ui/tween_lc.hpp"
#include "game/ui/tween_play_with_specific_car.hpp"
#include "game/ui/tween_unlock_new_world.hpp"
#include "game/ui/tween_unlock_spcl_car.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/tween/tween_engine.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/styled_text.hpp"
#include "platform/ui/text.hpp"

namespace sw::game {
namespace {

using SV = StaticVariables;

// A reference that resolves to nothing is passed over, so a label that is not there cannot
// interrupt the payout code that calls this.
void Show(const Ref<Text>& text, const std::string& value) {
    if (Text* t = text.Get()) t->text = value;
}

void SetSprite(const Ref<Image>& image, const std::string& sprite) {
    if (Image* i = image.Get()) i->sprite = sprite;
}

// Works for page types that offer a static _instance and Call_TweenIn. The instance is looked up
// at the moment of the call, which matters for the delayed calls in LCPage: a page that is gone by
// then is simply not shown.
template <class Page>
void SlideIn() {
    if (Page* page = Page::_instance) page->Call_TweenIn();
}

}  // namespace

// Counts as zero when no coin counter exists, so the score and payout sums still work.
int InGameUIHandler::PickedUpCoins() const {
    CoinsManger* counter = CoinsManger::manager;
    return counter ? counter->collectedCoins : 0;
}

// Entry point for a finished level. The completion is stored before the offer appears, so leaving
// the game while the offer is open does not lose it. Payment happens in LCPage, reached directly
// for levels 5 and 12 and otherwise once the offer has been answered.
void InGameUIHandler::LC() {
    const int n = SV::_iSelectedLevel();
    // Checked before anything is written or shown, so a wrong selection changes neither the store
    // nor the screen.
    if (!LevelRewards::IsLevel(n)) {
        Log::Error("level complete: the selected level " + std::to_string(n) +
                   " is not a level (1..50); nothing recorded or paid");
        return;
    }
    LevelComplettion::MarkCompleted(n);
    LCEnable();
    Show(TxtTotalScoreLC2, std::to_string(LevelRewards::LevelScore(n)) + " COINS");
    // Levels 5 and 12 end without the double-coins offer.
    if (n == 5 || n == 12) {
        LCPage();
    } else {
        // Cleared with each new offer and set again by Success_2XLCCoins; LCPage reads it to
        // decide whether the double button disappears. The flag on the next line is what lets the
        // video callback pay.
        VideoReward_2x = false;
        offerOpen_ = true;
        SlideIn<Tween_2XLC>();
    }
    if (PlayServicesHandler* services = PlayServicesHandler::instance) {
        services->SubmitScoreToLB(SV::_iTotalCoins());
        services->CheckAchivements();
    }
}

void InGameUIHandler::LCEnable() {
    StartRoutine(FinishRoutine());
}

// Runs beside the rest of LC, which does not wait for it. The references are resolved after the
// pause, so an object destroyed during the delay is skipped instead of being used through an old
// pointer.
Routine InGameUIHandler::FinishRoutine() {
    if (InGameAudioManager* audio = InGameAudioManager::instance) audio->CarSounds();
    co_await Seconds(kFinishJingleDelay);
    if (AudioManager* audio = AudioManager::instance) audio->LevelFInishedSucess();
    if (GameObject* canvas = OurCanvas.Get()) canvas->SetActive(true);
    // The list holds pointers to the members, so the loop works on the handler's own references
    // without copying them.
    for (Ref<GameObject>* hidden : {&RccCanvas, &LevelFaild, &Pause}) {
        if (GameObject* o = hidden->Get()) o->SetActive(false);
    }
}

void InGameUIHandler::Success_2XLCCoins() {
    // A rewarded video can close long after its offer was declined; paying then would
    // pay the level twice.
    if (!offerOpen_) {
        Log::Warning("double-coins reward arrived with no offer open; ignored");
        return;
    }
    VideoReward_2x = true;
    // Must be set before LCPage runs, because the payout there multiplies the level score and
    // picked-up coins by it.
    LC2Xcoins = 2;
    if (Tween_2XLC* offer = Tween_2XLC::_instance) offer->Call_TweenOut();
    const int n = SV::_iSelectedLevel();
    SV::_iTotalCoins(CoinBalance::Add(SV::_iTotalCoins(), LevelRewards::LevelScore(n)));
    LCPage();
}

// Settles the level in a fixed order: bonus and vehicle multiplier first, since the payout needs
// both, then the payout, then the next level, the next world, the achievement and the vehicle
// award. The claims mark their flags in the store as they are made, so replaying the level does
// not grant them again.
void InGameUIHandler::LCPage() {
    // The decline button and the video can both lead here; the level pays once.
    if (levelPaid_) return;
    levelPaid_ = true;
    // Closing the offer here covers both ways out of it: a video callback that arrives later stops
    // at the check in Success_2XLCCoins.
    offerOpen_ = false;

    const int n = SV::_iSelectedLevel();
    const int S = LevelRewards::LevelScore(n);
    const int C = PickedUpCoins();
    SlideIn<Tween_LC>();
    // Coins already doubled on the offer are not doubled again from the page.
    if (GameObject* button = BTnDoubleReward.Get(); button && VideoReward_2x) {
        if (Transform* parent = button->transform().parent()) parent->gameObject().SetActive(false);
    }
    if (AdManager* ads = AdManager::Instance) {
        ads->RunActions(Actiontype::Lvl_Win, n, 0);
        ads->RunActions(PageType::LCPage, n, 0);
    }

    // Stays zero on a level without an unpaid bonus, so an amount from an earlier use cannot enter
    // the payout or the breakdown.
    currentRewardCoins = 0;
    if (const int k = LevelRewards::ClaimOneTimeBonus(n); k >= 0) {
        if (static_cast<std::size_t>(k) < RewardAmount.size()) {
            currentRewardCoins = RewardAmount[static_cast<std::size_t>(k)];
        } else {
            Log::Error("level complete: RewardAmount has no entry " + std::to_string(k) +
                       " for the bonus of level " + std::to_string(n));
        }
        Invoke("CoinsRewardIn", kPopUpDelay, [] { SlideIn<Tween_CoinsReward>(); });
        if (StyledText* text = coinsRewardTextTMP.Get())
            text->text = "YOU HAVE EARNED " + std::to_string(currentRewardCoins) + " AS BONUS";
    }

    GameManager* manager = GameManager::Instance;
    // Null when there is no manager or no current vehicle; ClaimSpecificCar2X then refuses the
    // double reward.
    const GameObject* vehicle = manager ? manager->CurrentVehile.Get() : nullptr;
    Current2xValue = 1;
    if (const int k = LevelRewards::ClaimSpecificCar2X(n, vehicle, SpecificCar); k >= 0) {
        SetSprite(_SpecificCarUnlockICon, k == 0 ? SpecificCar01Sprite : SpecificCar02Sprite);
        Invoke("PlayWithSpecificCarIn", kPopUpDelay, [] { SlideIn<Tween_PlayWithSpecificCar>(); });
        Current2xValue = 2;
    }

    // The bonus is outside the LC2Xcoins factor but inside the vehicle factor. With S = 100, C =
    // 30 and a bonus of 50, LC2Xcoins 2 and no vehicle reward give 50 + 2 × 130 = 310; LC2Xcoins 1
    // with the vehicle reward gives 2 × (50 + 130) = 360. The operands are widened first so that
    // the products are not computed in int.
    const std::int64_t paid = std::int64_t{Current2xValue} *
                              (std::int64_t{currentRewardCoins} +
                               std::int64_t{LC2Xcoins} * (std::int64_t{S} + std::int64_t{C}));
    SV::_iTotalCoins(CoinBalance::Add(SV::_iTotalCoins(), paid));

    // Has to come before OpenNextWorld, which tests the counter raised here. Finishing level 5
    // with the counter at 5 makes it 6, the value that opens world 2.
    LevelRewards::OpenNextLevel(n);
    if (const int world = LevelRewards::OpenNextWorld().world; world > 0) {
        const std::string* pictures[] = {&world02Sprite, &world03Sprite, &world04Sprite,
                                         &world05Sprite};
        // Worlds 2 to 5 map to entries 0 to 3; the test for world > 0 keeps the "none opened"
        // result away from this index.
        SetSprite(_worldUnlock, *pictures[world - 2]);
        Invoke("UnlockNewWorldIn", kPopUpDelay, [] { SlideIn<Tween_UnlockNewWorld>(); });
    }

    // Read after the world step on purpose: right after a world has opened this is the
    // new world's counter.
    const int achievement = LevelRewards::UnlockedLevelsAchievementIndex(SV::_iUnlockedLevels());
    if (PlayServicesHandler* services = PlayServicesHandler::instance;
        services && achievement >= 0) {
        const auto& ids = services->UnlockedLevelsAchievements;
        // The list of ids may be shorter than the five thresholds, so the index is checked before
        // use.
        if (static_cast<std::size_t>(achievement) < ids.size())
            services->OncallAchievement(ids[static_cast<std::size_t>(achievement)]);
    }

    // The breakdown reads the score, coins and multipliers when the delay ends, so these fields
    // must keep their values until then.
    Invoke("LevelSucessDetails", kDetailsDelay, [this] { LevelSucessDetails(); });

    if (const int awarded = LevelRewards::AwardVehicle(n); awarded >= 0) {
        Invoke("UnlockSpclCarIn", kPopUpDelay, [] { SlideIn<Tween_UnlockSpclCar>(); });
        SetSprite(_carUnlock, awarded == 2 ? Car02Sprite : Car04Sprite);
    }

    GameAnalytics::LevelEnd(engine(), n);
}

// Animates a number from zero to the target and hands each step to the given member function. The
// callback holds a Ref instead of a bare this, so a tween that outlives the handler does nothing.
// Rounding matters for the last step: a value such as 129.9999 shows as 130, where a plain cast
// would show 129.
void InGameUIHandler::CountUp(float target, void (InGameUIHandler::*update)(int)) {
    Ref<InGameUIHandler> self(this);
    TweenEngine::For(engine()).Value(
        gameObject(), FloatTweenDef{.from = 0.0f,
                                    .to = target,
                                    .onUpdate =
                                        [self, update](float v) {
                                            if (InGameUIHandler* h = self.Get())
                                                (h->*update)(static_cast<int>(std::lround(v)));
                                        },
                                    .time = kCountTime,
                                    .delay = kCountDelay,
                                    .ease = Ease::Linear});
}

// Starts three counters with the same delay and duration, so the total and its parts finish
// together.
void InGameUIHandler::LevelSucessDetails() {
    const int S = LevelRewards::LevelScore(SV::_iSelectedLevel());
    const int C = PickedUpCoins();
    CountUp(static_cast<float>(Current2xValue * (C + S + currentRewardCoins)),
            &InGameUIHandler::UpdateLevelSuccessScore);
    CountUp(static_cast<float>(C), &InGameUIHandler::UpdatecollectedCoins);
    CountUp(static_cast<float>(S), &InGameUIHandler::UpdateeachLevelBonus);
}

void InGameUIHandler::UpdateLevelSuccessScore(int value) {
    // The tween counts without LC2Xcoins and the factor is applied to each displayed step. With S
    // = 100, C = 30, no bonus, no vehicle reward and LC2Xcoins 2, the tween ends at 130 and the
    // label at 260.
    Show(TxtTotalScoreLC, "TOTAL REWARDS : " + std::to_string(value * LC2Xcoins));
}

void InGameUIHandler::UpdatecollectedCoins(int value) {
    Show(collectedCoins, std::to_string(value));
}

void InGameUIHandler::UpdateeachLevelBonus(int value) {
    Show(eachLevelBonus, std::to_string(value));
}

void InGameUIHandler::LevelDoubleReward() {
    // Latches on the first call, so further presses change nothing.
    if (DoubleReward) return;
    DoubleReward = 1;
    const int S = LevelRewards::LevelScore(SV::_iSelectedLevel());
    Show(TxtTotalScoreLC, std::to_string((S + PickedUpCoins()) * 2));
    if (GameObject* button = BTnDoubleReward.Get()) {
        if (Transform* parent = button->transform().parent()) parent->gameObject().SetActive(false);
    }
}

}  // namespace sw::game
