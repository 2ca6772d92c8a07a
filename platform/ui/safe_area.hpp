#pragma once

#include "platform/core/component.hpp"

namespace sw {

/// Keeps its rectangle on the device's safe area: stretched over its canvas less the
/// insets the screen reports (a notch, rounded corners, a TV's overscan), followed each
/// frame. Corner and edge elements of a HUD go inside it so nothing sits under the notch.
class SafeArea : public Component {
  public:
    void OnCreate() override { Fit(); }
    void OnLateUpdate() override { Fit(); }

  private:
    void Fit();
};

}  // namespace sw
