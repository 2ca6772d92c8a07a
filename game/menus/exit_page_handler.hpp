#pragma once

#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw {
class FocusScope;
class Image;
}  // namespace sw

namespace sw::game {

/// The exit page: the back key (Escape, a gamepad's B) opens it and a second press closes
/// it; it shows the exit cross-promotion tiles when a network is there and images have
/// downloaded, in the layout of the screen's shape, and quits the game on Yes. Reached
/// through `Instance`.
class ExitPageHandler : public Component {
  public:
    static ExitPageHandler* Instance;

    Ref<GameObject> ExitPage_LandScape;
    Ref<GameObject> ExitPage_Portrait;
    Ref<GameObject> ExitPage_NoAd;
    std::vector<Ref<Image>> ExitAdImg_Landscape;  ///< one slot per tile
    std::vector<Ref<Image>> ExitAdImg_Portrait;
    bool IsExitPageOpened = false;
    /// The page the back key opens this one from (the home page); while another page or a
    /// pop-up is in charge the back key belongs to it. Unset: any page.
    Ref<FocusScope> BackKeyScope;

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    bool IsExitAdsAvailable() const;
    void Open();
    void Close();
    void NoClick();
    /// Quits the game: the task to the background, then finished.
    void YesClick();
    /// Only closes the page.
    void ExitAdClick();
    /// Opens the store page of tile `Index`'s app and logs the click; the page stays open.
    void ExitAdClick(int Index);
    /// For buttons wired in data: the tile index as decimal text; "" only closes.
    void ExitAdClickText(const std::string& Index);

  private:
    void HideVariants();
    bool BackKeyIsOurs() const;
};

}  // namespace sw::game
