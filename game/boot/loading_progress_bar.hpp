#pragma once

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw {
class Image;
class Text;
}  // namespace sw

namespace sw::game {

/// The loading screen's bar: shows `mf_Percentage` as a text and as a horizontal fill.
class LoadingProgressBar : public Component {
  public:
    /// The percentage to show, 0..100; driven by the loading screen's data.
    float mf_Percentage = 0;
    Ref<Text> LoadingPer;
    Ref<Image> LoadingBar;

    void OnUpdate() override;
};

}  // namespace sw::game
