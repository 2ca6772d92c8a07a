#include "frontend/desktop/ad_overlay_view.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "frontend/desktop/ui_renderer.hpp"
#include "game/services/ad_controller.hpp"
#include "platform/core/engine.hpp"
#include "platform/services/ad_network.hpp"

namespace sw {
namespace {

const glm::vec4 kShade{0.02f, 0.02f, 0.04f, 0.92f};
const glm::vec4 kCard{0.13f, 0.16f, 0.24f, 1.0f};
const glm::vec4 kAccent{1.0f, 0.62f, 0.10f, 1.0f};
const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kDim{0.75f, 0.78f, 0.85f, 1};

// The overlay font is about this wide per character of its pixel size.
constexpr float kCharWidth = 0.56f;

void Centred(UiRenderer& ui, const std::string& text, glm::vec2 centre, float size,
             glm::vec4 color) {
    const float width = kCharWidth * size * static_cast<float>(text.size());
    ui.DrawOverlayText(text, {centre.x - width * 0.5f, centre.y - size * 0.5f}, size, color);
}

bool Inside(glm::vec2 p, glm::vec2 min, glm::vec2 max) {
    return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y;
}

std::string WholeSeconds(double s) {
    return std::to_string(static_cast<int>(std::ceil(s - 1e-6)));
}

}  // namespace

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

void AdOverlayView::Draw(UiRenderer& ui, glm::ivec2 window) {
    AdNetwork* network = engine_.Service<AdNetwork>();
    if (!network) return;
    const glm::vec2 w(window);
    const AdBanner banner = network->banner();
    const AdScreen* screen = network->screen();
    if (!banner.visible && !screen) return;
    ui.BeginOverlay(window);
    if (banner.visible) {
        const float h = BannerHeight(w.y);
        ui.DrawOverlayRect({0, w.y - h}, w, {0.96f, 0.96f, 0.98f, 1});
        ui.DrawOverlayRect({0, w.y - h}, {h * 0.8f, w.y - h + h * 0.35f}, kAccent);
        ui.DrawOverlayText("AD", {h * 0.12f, w.y - h + h * 0.04f}, h * 0.26f, kWhite);
        ui.DrawOverlayText(banner.title, {h * 1.0f, w.y - h * 0.68f}, h * 0.38f,
                           {0.1f, 0.1f, 0.15f, 1});
        const float bw = h * 2.6f;
        ui.DrawOverlayRect({w.x - bw - h * 0.3f, w.y - h * 0.8f}, {w.x - h * 0.3f, w.y - h * 0.2f},
                           {0.15f, 0.55f, 0.95f, 1});
        Centred(ui, "INSTALL", {w.x - bw * 0.5f - h * 0.3f, w.y - h * 0.5f}, h * 0.3f, kWhite);
    }
    if (screen) {
        ui.DrawOverlayRect({0, 0}, w, kShade);
        const glm::vec2 cardMin{w.x * 0.12f, w.y * 0.14f}, cardMax{w.x * 0.88f, w.y * 0.86f};
        ui.DrawOverlayRect(cardMin, cardMax, kCard);
        ui.DrawOverlayRect(cardMin, {cardMin.x + w.y * 0.09f, cardMin.y + w.y * 0.05f}, kAccent);
        ui.DrawOverlayText("AD", {cardMin.x + w.y * 0.015f, cardMin.y + w.y * 0.005f}, w.y * 0.035f,
                           kWhite);
        const glm::vec2 centre = (cardMin + cardMax) * 0.5f;
        Centred(ui, screen->title, {centre.x, centre.y - w.y * 0.12f}, w.y * 0.06f, kWhite);
        if (screen->kind == AdScreen::Kind::Interstitial) {
            Centred(ui, "PLAY IT NOW", {centre.x, centre.y + w.y * 0.02f}, w.y * 0.04f, kDim);
            const std::string line = screen->closable()
                                         ? "TAP X TO CLOSE"
                                         : "YOU CAN CLOSE THIS AD IN " +
                                               WholeSeconds(screen->closeDelay - screen->elapsed);
            Centred(ui, line, {centre.x, cardMax.y - w.y * 0.08f}, w.y * 0.035f, kDim);
        } else {
            const float frac =
                screen->length > 0
                    ? static_cast<float>(std::min(1.0, screen->elapsed / screen->length))
                    : 1.0f;
            const glm::vec2 barMin{cardMin.x + w.x * 0.05f, cardMax.y - w.y * 0.14f};
            const glm::vec2 barMax{cardMax.x - w.x * 0.05f, barMin.y + w.y * 0.03f};
            ui.DrawOverlayRect(barMin, barMax, {0.25f, 0.28f, 0.36f, 1});
            ui.DrawOverlayRect(barMin, {barMin.x + (barMax.x - barMin.x) * frac, barMax.y},
                               kAccent);
            const std::string line = screen->rewardEarned
                                         ? "REWARD EARNED - TAP X TO CLAIM"
                                         : "REWARD IN " + WholeSeconds(screen->remaining()) +
                                               " S - CLOSING NOW FORFEITS IT";
            Centred(ui, line, {centre.x, barMax.y + w.y * 0.045f}, w.y * 0.032f, kDim);
        }
        if (screen->closable()) {
            glm::vec2 min, max;
            CloseButton(window, min, max);
            ui.DrawOverlayRect(min, max, {0.85f, 0.2f, 0.2f, 1});
            Centred(ui, "X", (min + max) * 0.5f, (max.y - min.y) * 0.6f, kWhite);
        }
    }
    ui.EndOverlay();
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
