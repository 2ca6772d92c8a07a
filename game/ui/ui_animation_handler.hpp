#pragma once

#include <vector>

#include "platform/core/component.hpp"

namespace sw::game {

class PageAnimHandler;

/// Switches between the page groups of the menu and pops the tab buttons back in.
class UIAnimationHandler : public Component {
  public:
    static UIAnimationHandler* Instance;

    std::vector<Ref<PageAnimHandler>> ListOfObjects;  ///< the page groups
    std::vector<Ref<GameObject>> mlist_UiTabObj;      ///< the tab buttons

    void OnCreate() override { Instance = this; }
    void OnDestroy() override;

    /// Routine for the caller to start: after 0.1 s every group moves away, group `ID` comes
    /// home and the tabs spring back from nothing. An `ID` outside the list brings no group
    /// home.
    Routine Enable_UIAnimation(int ID);

  private:
    friend struct UIAnimationHandlerFields;
    float _delay = 0.0f;
};

}  // namespace sw::game
