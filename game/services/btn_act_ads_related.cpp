#include "game/services/btn_act_ads_related.hpp"

#include <stdexcept>

#include "game/play/coins_manger.hpp"
#include "game/play/game_manager.hpp"
#include "game/play/in_game_ui_handler.hpp"
#include "game/services/ad_manager.hpp"
#include "game/state/coin_balance.hpp"
#include "game/state/static_variables.hpp"
#include "game/track/rampsrestart.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/log.hpp"
#include "platform/tween/messages.hpp"

namespace sw::game {

BtnAct_AdsRelated* BtnAct_AdsRelated::myScript = nullptr;

SW_REGISTER_COMPONENT(BtnAct_AdsRelated) {
    t.Field("_insufficientCoins", &BtnAct_AdsRelated::_insufficientCoins);
    RegisterMessage("ReviveWith500Coins", &BtnAct_AdsRelated::ReviveWith500Coins);
    RegisterMessage("OK", &BtnAct_AdsRelated::OK);
    RegisterMessage("BtnAct_CallRewardVideo", &BtnAct_AdsRelated::CallRewardVideoText);
}

void BtnAct_AdsRelated::OnCreate() {
    myScript = this;
}

void BtnAct_AdsRelated::OnDestroy() {
    if (myScript == this) myScript = nullptr;
    _insufficientCoins.Reset();
}

void BtnAct_AdsRelated::BtnAct_CallRewardVideo(int _videoType) {
    // Rewarded videos come from the ad scheduler; a scene without one offers none.
    if (!AdManager::Instance) return;
    Log::Info("rewarded video " + std::to_string(_videoType) +
              " asked for; the ad scheduler has no video to show");
}

void BtnAct_AdsRelated::CallRewardVideoText(const std::string& videoType) {
    try {
        BtnAct_CallRewardVideo(std::stoi(videoType));
    } catch (const std::exception&) {
        Log::Error("rewarded-video button: video type \"" + videoType + "\" is not a number");
    }
}

void BtnAct_AdsRelated::ReviveWith500Coins() {
    const int balance = StaticVariables::_iTotalCoins();
    if (balance < InGameUIHandler::kReviveCost) {
        if (GameObject* notice = _insufficientCoins.Get()) notice->SetActive(true);
        return;
    }
    GameManager* manager = GameManager::Instance;
    // Charging with no run to revive would take the coins for nothing.
    if (!manager) {
        Log::Warning("revive for coins: no level manager in this scene; nothing charged");
        return;
    }
    StaticVariables::_iTotalCoins(CoinBalance::Add(balance, -InGameUIHandler::kReviveCost));
    manager->Call_ResumeGameplay();
    if (CoinsManger* counter = CoinsManger::manager) {
        counter->TotalCoins = CoinBalance::Add(counter->TotalCoins, -InGameUIHandler::kReviveCost);
        counter->ShowTotal();
    }
    if (Rampsrestart* restart = manager->obstaclesRestart.Get()) restart->Restart();
    manager->Call_ResumeGameplay();
}

void BtnAct_AdsRelated::OK() {
    if (GameObject* notice = _insufficientCoins.Get()) notice->SetActive(false);
}

}  // namespace sw::game
