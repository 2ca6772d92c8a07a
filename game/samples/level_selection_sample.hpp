#pragma once

#include "game/samples/sample_page.hpp"

namespace sw::game {

/// The sample flow's level list.
class LevelSelectionSample : public SamplePage {
  public:
    static LevelSelectionSample* Instance;

    void OnCreate() override;
    void OnDestroy() override;

    void Open();
    void SelectLevel();
    void BackClick();
};

}  // namespace sw::game
