#pragma once

#include "game/ui/page_tween.hpp"

namespace sw::game {

/// Page tween of the new-world-opened pop-up.
class Tween_UnlockNewWorld : public PageTween {
  public:
    static Tween_UnlockNewWorld* _instance;

  protected:
    void RecordInstance() override { _instance = this; }
    void ForgetInstance() override {
        if (_instance == this) _instance = nullptr;
    }
};

}  // namespace sw::game
