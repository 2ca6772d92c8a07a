#pragma once

#include "game/ui/page_tween.hpp"

namespace sw::game {

/// Page tween of the one-time coin bonus pop-up.
class Tween_CoinsReward : public PageTween {
  public:
    static Tween_CoinsReward* _instance;

  protected:
    void RecordInstance() override { _instance = this; }
    void ForgetInstance() override {
        if (_instance == this) _instance = nullptr;
    }
};

}  // namespace sw::game
