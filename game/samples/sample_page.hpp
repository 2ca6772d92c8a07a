#pragma once

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw::game {

/// What the ad sample pages share: the page's own object, shown and hidden as a whole.
/// The component sits on an object that stays active, so a hidden page can still be
/// reached through its `Instance` and opened.
class SamplePage : public Component {
  public:
    Ref<GameObject> page;

    /// Hides the page.
    void Close();
    bool isOpen() const;

  protected:
    void Show();
};

}  // namespace sw::game
