#pragma once

#include "game/samples/sample_page.hpp"

namespace sw::game {

/// The sample flow's level-complete page.
class LevelCompletePageSample : public SamplePage {
  public:
    static LevelCompletePageSample* Instance;

    void OnCreate() override;
    void OnDestroy() override;

    void Open();
    void NextClick();
    void RetryClick();
};

}  // namespace sw::game
