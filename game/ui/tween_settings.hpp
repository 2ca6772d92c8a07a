#pragma once

#include "game/ui/page_tween.hpp"

namespace sw::game {

/// Page tween of the settings page.
class Tween_Settings : public PageTween {
  public:
    static Tween_Settings* _instance;

  protected:
    void RecordInstance() override { _instance = this; }
    void ForgetInstance() override {
        if (_instance == this) _instance = nullptr;
    }
};

}  // namespace sw::game
