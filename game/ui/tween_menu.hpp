#pragma once

#include "game/ui/page_tween.hpp"

namespace sw::game {

/// Page tween of the main menu page: it stays on when created, and its growing items all reach full
/// size.
class Tween_Menu : public PageTween {
  public:
    static Tween_Menu* _instance;

  protected:
    void RecordInstance() override { _instance = this; }
    void ForgetInstance() override {
        if (_instance == this) _instance = nullptr;
    }
    bool HidesWhenCreated() const override { return false; }
    bool HalvesTexts() const override { return false; }
};

}  // namespace sw::game
