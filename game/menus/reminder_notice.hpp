#pragma once

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw {
class Text;
}

namespace sw::game {

/// Shows, once, the reminders that fell due while the game was closed: a desktop has no
/// notification tray, so the game tells the player itself when the menu opens.
class ReminderNotice : public Component {
  public:
    /// Most reminders listed; the rest are counted.
    static constexpr int kMaxListed = 3;

    Ref<GameObject> NoticePanel;
    Ref<Text> NoticeText;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void CloseNotice();
};

}  // namespace sw::game
