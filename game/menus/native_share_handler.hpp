#pragma once

#include <string>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw {
class Text;
}

namespace sw::game {

/// Shares this app's store link: through the system's share sheet where there is one, or
/// else on the game's own share panel, which shows the text and copies it to the
/// clipboard. Reached through `Instance`.
class NativeShareHandler : public Component {
  public:
    static NativeShareHandler* Instance;
    static constexpr const char* kShareLine = "All New Exciting Game";

    std::string appUrl;
    Ref<GameObject> SharePanel;  ///< the share sheet of a device that has none
    Ref<Text> ShareText;         ///< where the panel shows what is shared

    void OnCreate() override;
    void OnDestroy() override;

    void NativeShareLink();
    /// The text shared: the invitation, a line break, then `appUrl`.
    std::string ShareMessage() const;
    /// The panel's copy button.
    void CopyShareText();
    void CloseSharePanel();
};

}  // namespace sw::game
