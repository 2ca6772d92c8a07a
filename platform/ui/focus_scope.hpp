#pragma once

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw {

class Button;

/// Marks a page whose buttons the keyboard and gamepad reach: while it is active in the
/// scene and the topmost such page, the arrow keys (d-pad) move the focus between its
/// pressable buttons, Enter (A) presses the focused one and Escape (B) presses
/// `backButton`. See UiFocus.
class FocusScope : public Component {
  public:
    Ref<Button>
        defaultButton;       ///< focused when the page opens; the first in reading order if unset
    Ref<Button> backButton;  ///< pressed by the back key; with none, back is left to the game
    /// Player driving input is held back while the page is up (pause, fail, help pages).
    bool modal = true;
    /// Any key, click or button presses `backButton` (a hint panel that gets out of the way).
    bool dismissOnAnyInput = false;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sw
