#pragma once

#include "game/ui/page_tween.hpp"

namespace sw::game {

/// Page tween of the level-complete page with the double-coins offer.
class Tween_2XLC : public PageTween {
  public:
    static Tween_2XLC* _instance;

  protected:
    void RecordInstance() override { _instance = this; }
    void ForgetInstance() override {
        if (_instance == this) _instance = nullptr;
    }
};

}  // namespace sw::game
