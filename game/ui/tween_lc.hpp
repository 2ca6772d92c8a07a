#pragma once

#include "game/ui/page_tween.hpp"

namespace sw::game {

/// Page tween of the level-complete page.
class Tween_LC : public PageTween {
  public:
    static Tween_LC* _instance;

  protected:
    void RecordInstance() override { _instance = this; }
    void ForgetInstance() override {
        if (_instance == this) _instance = nullptr;
    }
};

}  // namespace sw::game
