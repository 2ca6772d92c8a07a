#pragma once

#include <memory>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw {
class Image;
class Texture;
}  // namespace sw

namespace sw::game {

/// The menu's cross-promotion pop-up: the promoted app's picture, which opens its store
/// page, and a close button that springs in a while after the page opens, so the picture
/// is seen before it can be dismissed. Reached through `instance`.
class MenuAdPageHandler : public Component {
  public:
    static MenuAdPageHandler* instance;

    static constexpr double kCloseButtonAfter = 0.1;  ///< seconds from Open to EnableCloseBtn
    static constexpr float kCloseButtonDelay = 2.5f;  ///< seconds before it grows in
    static constexpr float kCloseButtonGrow = 0.4f;   ///< seconds it takes to grow in

    Ref<Image> MenuAdImgNew;  ///< shows the promoted app's picture; a press opens its page
    Ref<GameObject> CloseBtn;
    Ref<GameObject> MainObj;  ///< the page's root

    void OnCreate() override;
    void OnDestroy() override;

    /// Shows the page with the downloaded picture and remembers the feed entry shown.
    void Open();
    void Close();
    void MenuAdClick();
    void EnableCloseBtn();
    /// Puts `texture` on the page's picture.
    void ShowImage(const std::shared_ptr<Texture>& texture);
};

}  // namespace sw::game
