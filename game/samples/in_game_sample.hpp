#pragma once

#include "game/samples/sample_page.hpp"

namespace sw {
class Button;
}

namespace sw::game {

/// The sample flow's play page: level-complete and level-fail buttons that can be pressed
/// only 3 s after the scene starts.
class InGameSample : public SamplePage {
  public:
    static InGameSample* Instance;

    Ref<Button> LCBtn;
    Ref<Button> LFBtn;
    static constexpr double kButtonLock = 3.0;  ///< seconds

    void OnCreate() override;
    void OnDestroy() override;
    void OnStart() override;

    void EnableBtns();
    void ShowLevelComplete();
    void ShowLevelFail();
};

}  // namespace sw::game
