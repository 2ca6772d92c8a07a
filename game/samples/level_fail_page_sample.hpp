#pragma once

#include "game/samples/sample_page.hpp"

namespace sw::game {

/// The sample flow's level-fail page.
class LevelFailPageSample : public SamplePage {
  public:
    static LevelFailPageSample* Instance;

    void OnCreate() override;
    void OnDestroy() override;

    void Open();
    void NextClick();
    void RetryClick();
};

}  // namespace sw::game
