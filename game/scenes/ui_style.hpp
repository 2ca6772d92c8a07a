#pragma once

#include <glm/glm.hpp>

#include <string>

namespace sw {
class Engine;
class GameObject;
}  // namespace sw

namespace sw::game {

/// The one look of the game's screens (the HUD, its pages, the menu): colours, the
/// pictures panels and buttons are drawn with, and icons. Builders of new screens take
/// their elements from here so every page matches.
struct UiStyle {
    static constexpr glm::vec4 kPanel{0.11f, 0.13f, 0.20f, 0.94f};
    static constexpr glm::vec4 kPanelSeeThrough{0.11f, 0.13f, 0.20f, 0.74f};
    static constexpr glm::vec4 kGreen{0.18f, 0.62f, 0.30f, 1.0f};
    static constexpr glm::vec4 kBlue{0.16f, 0.42f, 0.80f, 1.0f};
    static constexpr glm::vec4 kOrange{0.92f, 0.55f, 0.10f, 1.0f};
    static constexpr glm::vec4 kGrey{0.30f, 0.32f, 0.38f, 1.0f};
    static constexpr glm::vec4 kRed{0.75f, 0.20f, 0.18f, 1.0f};
    static constexpr glm::vec4 kGold{1.0f, 0.80f, 0.22f, 1.0f};
    static constexpr glm::vec4 kIcon{0.95f, 0.96f, 1.0f, 1.0f};
    /// Secondary text: hints, captions.
    static constexpr glm::vec4 kTextDim{0.75f, 0.80f, 0.90f, 1.0f};

    static constexpr const char* kPanelPicture = "Panel";
    static constexpr const char* kButtonPicture = "Button";
    static constexpr const char* kBarPicture = "Bar";
    static constexpr const char* kCoinPicture = "CoinIcon";
    static constexpr const char* kPauseIcon = "Icon_Pause";
    static constexpr const char* kSoundIcon = "Icon_Sound";
    static constexpr const char* kMusicIcon = "Icon_Music";

    /// Gives `element`'s image the rounded panel picture (its colour stays).
    static void AsPanel(GameObject& element);
    /// Gives `element`'s image the button picture, lit from above with a lip.
    static void AsButton(GameObject& element);
    /// Gives `element`'s image the rounded bar picture: a progress bar's track or fill,
    /// its colour edge to edge.
    static void AsBar(GameObject& element);
    /// An icon picture that takes no pointer, so the button or panel under it does.
    static GameObject* Icon(Engine& engine, GameObject& parent, const std::string& name,
                            const std::string& picture, glm::vec2 at, glm::vec2 size,
                            glm::vec4 color = kIcon);
    /// The coin, in its own gold.
    static GameObject* Coin(Engine& engine, GameObject& parent, const std::string& name,
                            glm::vec2 at, glm::vec2 size);
};

}  // namespace sw::game
