#pragma once

#include "game/ui/page_tween.hpp"

namespace sw::game {

/// Page tween of the vehicle award pop-up.
class Tween_UnlockSpclCar : public PageTween {
  public:
    static Tween_UnlockSpclCar* _instance;

  protected:
    void RecordInstance() override { _instance = this; }
    void ForgetInstance() override {
        if (_instance == this) _instance = nullptr;
    }
};

}  // namespace sw::game
