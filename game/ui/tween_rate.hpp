#pragma once

#include "game/ui/page_tween.hpp"

namespace sw::game {

/// Page tween of the rate-us page.
class Tween_Rate : public PageTween {
  public:
    static Tween_Rate* _instance;

  protected:
    void RecordInstance() override { _instance = this; }
    void ForgetInstance() override {
        if (_instance == this) _instance = nullptr;
    }
};

}  // namespace sw::game
