#include "frontend/desktop/ad_overlay_view.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "frontend/desktop/overlay_canvas.hpp"
#include "game/scenes/ui_style.hpp"
#include "game/services/ad_controller.hpp"
#include "platform/core/engine.hpp"
#include "platform/services/ad_network.hpp"

namespace sw {
namespace {

using game::UiStyle;

// Behind a full-screen ad: the game dimmed, as under the pages' pop-ups but darker.
const glm::vec4 kShade{0.02f, 0.02f, 0.04f, 0.88f};
const glm::vec4 kWhite{1, 1, 1, 1};
// The ad's own panels are solid: nothing of the game shows through an ad.
const glm::vec4 kCard{UiStyle::kPanel.x, UiStyle::kPanel.y, UiStyle::kPanel.z, 1.0f};
const glm::vec4 kTrack{0.06f, 0.07f, 0.11f, 1.0f};

bool Inside(glm::vec2 p, glm::vec2 min, glm::vec2 max) {
    return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y;
}

std::string WholeSeconds(double s) {
    return std::to_string(static_cast<int>(std::ceil(s - 1e-6)));
}

// Drawn as the pages draw their buttons, so an ad's buttons look pressable like theirs;
// the label sits a little above the middle, clear of the button's lip.
void Button(OverlayCanvas& c, glm::vec2 min, glm::vec2 max, glm::vec4 color,
            const std::string& label) {
    c.Picture(UiStyle::kButtonPicture, min, max, color);
    const float h = max.y - min.y;
    c.Text(label, (min + max) * 0.5f - glm::vec2(0.0f, h * 0.04f), h * 0.46f, kWhite,
           (max.x - min.x) * 0.84f);
}

// The little tag that says an ad is one, in the coin's gold.
void AdTag(OverlayCanvas& c, glm::vec2 min, float height) {
    const glm::vec2 max = min + glm::vec2(height * 1.9f, height);
    c.Picture(UiStyle::kButtonPicture, min, max, UiStyle::kGold);
    c.Text("AD", (min + max) * 0.5f, height * 0.55f, {0.12f, 0.10f, 0.05f, 1.0f});
}

void Banner(OverlayCanvas& c, glm::vec2 w, const AdBanner& banner) {
    const float h = AdOverlayView::BannerHeight(w.y);
    const float top = w.y - h;
    // A panel standing up from the bottom edge: its lower corners go below the window.
    c.Picture(UiStyle::kPanelPicture, {0, top}, {w.x, w.y + h}, kCard);
    const float pad = h * 0.2f;
    AdTag(c, {pad, top + h * 0.28f}, h * 0.44f);
    const glm::vec2 installMin{w.x - pad - h * 2.8f, top + h * 0.16f};
    const glm::vec2 installMax{w.x - pad, w.y - h * 0.16f};
    Button(c, installMin, installMax, UiStyle::kGreen, "INSTALL");
    const float textLeft = pad + h * 1.2f, textRight = installMin.x - pad;
    c.Text(banner.title, {(textLeft + textRight) * 0.5f, top + h * 0.5f}, h * 0.4f, kWhite,
           textRight - textLeft);
}

void Screen(OverlayCanvas& c, glm::vec2 w, const AdScreen& screen) {
    c.Rect({0, 0}, w, kShade);
    const glm::vec2 cardMin{w.x * 0.12f, w.y * 0.14f}, cardMax{w.x * 0.88f, w.y * 0.86f};
    c.Picture(UiStyle::kPanelPicture, cardMin, cardMax, kCard);
    AdTag(c, cardMin + glm::vec2(w.y * 0.03f), w.y * 0.05f);
    const glm::vec2 centre = (cardMin + cardMax) * 0.5f;
    const float cardWidth = cardMax.x - cardMin.x;
    c.Text(screen.title, {centre.x, cardMin.y + w.y * 0.2f}, w.y * 0.075f, kWhite,
           cardWidth * 0.8f);
    if (screen.kind == AdScreen::Kind::Interstitial) {
        const glm::vec2 half{w.y * 0.22f, w.y * 0.055f};
        const glm::vec2 at{centre.x, centre.y + w.y * 0.03f};
        Button(c, at - half, at + half, UiStyle::kGreen, "PLAY IT NOW");
        const std::string line =
            screen.closable()
                ? "TAP X TO CLOSE"
                : "YOU CAN CLOSE THIS AD IN " + WholeSeconds(screen.closeDelay - screen.elapsed);
        c.Text(line, {centre.x, cardMax.y - w.y * 0.08f}, w.y * 0.036f, UiStyle::kTextDim,
               cardWidth * 0.9f);
    } else {
        const float frac = screen.length > 0
                               ? static_cast<float>(std::min(1.0, screen.elapsed / screen.length))
                               : 1.0f;
        const glm::vec2 barMin{cardMin.x + cardWidth * 0.08f, cardMax.y - w.y * 0.17f};
        const glm::vec2 barMax{cardMax.x - cardWidth * 0.08f, barMin.y + w.y * 0.035f};
        // The HUD's bars: a dark track, the fill the whole rounded bar cut where it ends.
        c.Picture(UiStyle::kBarPicture, barMin, barMax, kTrack);
        c.Picture(UiStyle::kBarPicture, barMin, barMax, UiStyle::kGold,
                  barMin.x + (barMax.x - barMin.x) * frac);
        const std::string line =
            screen.rewardEarned
                ? "REWARD EARNED - TAP X TO CLAIM"
                : "REWARD IN " + WholeSeconds(screen.remaining()) + " S - CLOSING NOW FORFEITS IT";
        c.Text(line, {centre.x, barMax.y + w.y * 0.05f}, w.y * 0.034f,
               screen.rewardEarned ? UiStyle::kGold : UiStyle::kTextDim, cardWidth * 0.9f);
    }
    if (screen.closable()) {
        glm::vec2 min, max;
        AdOverlayView::CloseButton(glm::ivec2(w), min, max);
        Button(c, min, max, UiStyle::kRed, "X");
    }
}

}  // namespace

AdOverlayView::AdOverlayView(Engine& engine, GlTextures* textures)
    : engine_(engine), textures_(textures) {}

AdOverlayView::~AdOverlayView() = default;

void AdOverlayView::ForwardPause(bool paused) {
    if (paused == pauseForwarded_) return;
    pauseForwarded_ = paused;
    if (game::AdController* adapter = game::AdController::Instance)
        adapter->OnApplicationPause(paused);
}

float AdOverlayView::BannerHeight(float height) {
    return std::max(40.0f, height * 0.085f);
}

void AdOverlayView::CloseButton(glm::ivec2 window, glm::vec2& min, glm::vec2& max) {
    const float size = std::max(44.0f, window.y * 0.08f);
    const float margin = size * 0.4f;
    min = {window.x - margin - size, margin};
    max = {window.x - margin, margin + size};
}

void AdOverlayView::Draw(glm::ivec2 window) {
    AdNetwork* network = engine_.Service<AdNetwork>();
    if (!network || !textures_) return;
    const AdBanner banner = network->banner();
    const AdScreen* screen = network->screen();
    if (!banner.visible && !screen) return;
    if (!canvas_) canvas_ = std::make_unique<OverlayCanvas>(*textures_);
    OverlayCanvas& c = *canvas_;
    c.Begin(window);
    if (banner.visible) Banner(c, glm::vec2(window), banner);
    if (screen) Screen(c, glm::vec2(window), *screen);
    c.End();
}

bool AdOverlayView::PressAt(glm::vec2 p, glm::ivec2 drawable) {
    AdNetwork* network = engine_.Service<AdNetwork>();
    if (!network) return false;
    if (network->screen()) {
        glm::vec2 min, max;
        CloseButton(drawable, min, max);
        if (!(Inside(p, min, max) && network->PressClose())) network->PressAd();
        return true;
    }
    const float h = BannerHeight(static_cast<float>(drawable.y));
    if (network->banner().visible && p.y >= drawable.y - h) {
        network->PressBanner();
        return true;
    }
    return false;
}

bool AdOverlayView::Covering() const {
    AdNetwork* network = engine_.Service<AdNetwork>();
    return network && network->screen();
}

bool AdOverlayView::Back() {
    AdNetwork* network = engine_.Service<AdNetwork>();
    if (!network || !network->screen()) return false;
    network->PressClose();
    return true;
}

bool AdOverlayView::Handle(const SDL_Event& e, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    const glm::vec2 scale = glm::vec2(drawableSize) / glm::max(glm::vec2(windowSize), glm::vec2(1));
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT) return Covering();
            return PressAt(glm::vec2(e.button.x, e.button.y) * scale, drawableSize);
        case SDL_MOUSEBUTTONUP:
            // A pedal held down when the ad opened must be seen to lift.
            return false;
        case SDL_MOUSEMOTION:
        case SDL_TEXTINPUT:
            return Covering();
        case SDL_KEYDOWN:
            // Back closes a full-screen ad once it may be closed, as on a phone; other keys
            // do nothing under it.
            if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) return Back();
            return Covering();
        default:
            return false;  // key releases too: a key held when the ad opened must lift
    }
}

}  // namespace sw
