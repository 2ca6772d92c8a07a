#pragma once

#include "game/ui/page_tween.hpp"

namespace sw::game {

/// Page tween of the world and level selection page.
class Tween_LS : public PageTween {
  public:
    static Tween_LS* _instance;

    /// The page shows which levels are done: refresh the completion record first.
    void OnEnable() override;

  protected:
    void RecordInstance() override { _instance = this; }
    void ForgetInstance() override {
        if (_instance == this) _instance = nullptr;
    }
};

}  // namespace sw::game
