#pragma once

#include "game/ui/page_tween.hpp"

namespace sw::game {

/// Page tween of the special-vehicle double reward pop-up.
class Tween_PlayWithSpecificCar : public PageTween {
  public:
    static Tween_PlayWithSpecificCar* _instance;

  protected:
    void RecordInstance() override { _instance = this; }
    void ForgetInstance() override {
        if (_instance == this) _instance = nullptr;
    }
};

}  // namespace sw::game
