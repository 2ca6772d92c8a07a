#pragma once

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw {

struct Device;
class RectTransform;

/// Keeps its rectangle on the device's safe area: stretched over its canvas less the
/// insets the screen reports (a notch, rounded corners, a TV's overscan), followed each
/// frame. Corner and edge elements of a HUD go inside it so nothing sits under the notch.
class SafeArea : public Component {
  public:
    void OnCreate() override { Fit(); }
    void OnLateUpdate() override { Fit(); }

  private:
    void Fit();
    // Both asked for each frame; the device lives as long as the engine, the rectangle
    // is looked for again only once it is gone.
    const Device* device_ = nullptr;
    Ref<RectTransform> rect_;
};

}  // namespace sw
