#pragma once

#include "game/samples/sample_page.hpp"

namespace sw::game {

/// The sample flow's upgrade page; its play button loads the sample play scene.
class UpgradeSample : public SamplePage {
  public:
    static UpgradeSample* Instance;

    void OnCreate() override;
    void OnDestroy() override;

    void Open();
    void SelectUpgrade();
    void BackClick();
};

}  // namespace sw::game
