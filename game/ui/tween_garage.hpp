#pragma once

#include "game/ui/page_tween.hpp"

namespace sw::game {

/// Page tween of the garage page.
class Tween_Garage : public PageTween {
  public:
    static Tween_Garage* _instance;

  protected:
    void RecordInstance() override { _instance = this; }
    void ForgetInstance() override {
        if (_instance == this) _instance = nullptr;
    }
};

}  // namespace sw::game
