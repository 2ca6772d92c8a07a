#pragma once

#include <glm/vec2.hpp>

#include <memory>

union SDL_Event;

namespace sw {

class Engine;
class GlTextures;
class OverlayCanvas;

/// What the player sees of the ad network in the window: the bottom banner strip, and the
/// full-screen interstitial card (countdown, then a close button) or rewarded video
/// (progress bar; a close button at any time, the reward only at the end), in the rounded
/// panels and buttons of the game's pages. Drawn above everything; while a full-screen ad
/// shows, it takes every press and key.
class AdOverlayView {
  public:
    /// `textures` (null where nothing is drawn, as in tests) outlives this.
    explicit AdOverlayView(Engine& engine, GlTextures* textures = nullptr);
    ~AdOverlayView();
    AdOverlayView(const AdOverlayView&) = delete;
    AdOverlayView& operator=(const AdOverlayView&) = delete;

    /// Draws into the bound framebuffer of `window` pixels.
    void Draw(glm::ivec2 window);
    /// Offers an input event first; true when the ads took it and the game must not see it.
    bool Handle(const SDL_Event& event, glm::ivec2 windowSize, glm::ivec2 drawableSize);
    /// A press at pixel `p` of the drawing (top-left origin): the close button, the ad
    /// itself or the banner strip; true when the ads took it.
    bool PressAt(glm::vec2 p, glm::ivec2 drawable);
    /// A full-screen ad is up: it takes every press and key.
    bool Covering() const;
    /// The back key: closes a full-screen ad that may be closed; true when one was up.
    bool Back();

    /// Tells the ad adapter when the window loses or regains focus (the desktop's
    /// application pause); only changes are passed on.
    void ForwardPause(bool paused);

    /// Banner strip height in pixels for a window `height` pixels high.
    static float BannerHeight(float height);
    /// The close button of a full-screen ad, in pixels (top-left origin).
    static void CloseButton(glm::ivec2 window, glm::vec2& min, glm::vec2& max);

  private:
    Engine& engine_;
    GlTextures* textures_;
    std::unique_ptr<OverlayCanvas> canvas_;  ///< made at the first ad drawn
    bool pauseForwarded_ = false;
};

}  // namespace sw
