#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

#include "game/scenes/ui_style.hpp"
#include "platform/ui/ui_call.hpp"

namespace sw {
class AudioSource;
class Engine;
class GameObject;
class Text;
}  // namespace sw

namespace sw::game {

class LevelSelectionHandler;
class MenuUIManager;

/// What the menu scene's page builders share: the engine, the controllers the pages are
/// wired to, the canvas they lie on, the look (UiStyle's), and small helpers. Laid out for
/// 1920 × 1080.
struct MenuBuilder {
    static constexpr glm::vec4 kBackdrop{0.03f, 0.05f, 0.10f, 0.55f};
    static constexpr glm::vec4 kPanel = UiStyle::kPanel;
    /// A page's or pop-up's own panel: solid, because the home page's title and buttons
    /// (or the 3D view) behind a see-through one read through its words.
    static constexpr glm::vec4 kPagePanel{kPanel.x, kPanel.y, kPanel.z, 1.0f};
    static constexpr glm::vec4 kGreen = UiStyle::kGreen;
    static constexpr glm::vec4 kBlue = UiStyle::kBlue;
    static constexpr glm::vec4 kOrange = UiStyle::kOrange;
    static constexpr glm::vec4 kGrey = UiStyle::kGrey;
    static constexpr glm::vec4 kRed = UiStyle::kRed;
    static constexpr glm::vec2 kButton{360.0f, 110.0f};

    Engine& engine;
    GameObject* controllers = nullptr;  ///< the object holding MenuUIManager and the rest
    GameObject* canvas = nullptr;       ///< the menu's page canvas
    MenuUIManager* menu = nullptr;
    LevelSelectionHandler* levels = nullptr;
    AudioSource* click = nullptr;    ///< every button's click sound
    Text* levelsDoneText = nullptr;  ///< where the completion record shows its count

    /// A coloured button (the style's button picture) with a centred label and the click
    /// sound.
    GameObject* Button(GameObject& parent, const std::string& name, const std::string& label,
                       glm::vec2 at, glm::vec4 color, std::vector<UiCall> calls,
                       glm::vec2 size = kButton, int fontSize = 44) const;
    /// A call of the menu's controllers by message name.
    UiCall Call(const std::string& method, const std::string& argument = {}) const;
    UiCall Action(const std::string& page) const { return Call("Menu_Action", page); }
    /// An invisible full-screen page holder on the canvas, and a centred rounded panel with
    /// a title.
    GameObject* Page(const std::string& name) const;
    GameObject* Panel(GameObject& page, const std::string& name, const std::string& title,
                      glm::vec2 at, glm::vec2 size) const;
    /// A coin counter (icon and balance) that the menu keeps up to date.
    void CoinCounter(GameObject& parent, const std::string& name, glm::vec2 at) const;
    /// The page's back button (top left), which steps back as the back key does.
    GameObject* BackButton(GameObject& parent, const std::string& name) const;
    /// Lets the keyboard and gamepad through `page`: the focus starts on `first` (null: the
    /// first button in reading order) and the back key presses `back` (null: the menu's
    /// own step back, which does nothing on the home page).
    void Focus(GameObject& page, GameObject* first, GameObject* back) const;
};

// One builder per page; each wires what it makes into the controllers.
void BuildMenuHomePage(MenuBuilder& b);
void BuildMenuSettingsPage(MenuBuilder& b);
void BuildMenuGiftPage(MenuBuilder& b);
void BuildMenuGaragePage(MenuBuilder& b);
void BuildMenuLevelPage(MenuBuilder& b);
/// After the home and garage pages: fills the home page's daily bonus button and panel.
void BuildMenuDailyBonus(MenuBuilder& b);
/// The reward pop-ups, on their own canvas above the pages.
void BuildMenuPopUps(MenuBuilder& b);
/// The cross-promotion pop-up, on its own canvas above the other pop-ups and pages.
void BuildMenuAdPage(MenuBuilder& b);
/// The rate-us page and panel on their own canvas; their handlers go on `b.controllers`.
/// Needs no menu: the gameplay scene has them too.
void BuildRatePages(MenuBuilder& b);
/// The exit page over the home page (the back key opens it) and the share panel.
void BuildMenuExitPage(MenuBuilder& b);
void BuildMenuSharePanel(MenuBuilder& b);
/// The notice of reminders that fell due while the game was closed.
void BuildMenuReminderNotice(MenuBuilder& b);
/// The 3D world behind the pages: the display stand with the selected vehicle under the
/// garage camera, riding an endless road, under the sky of the selected level.
void BuildMenuBackdrop(Engine& engine);

}  // namespace sw::game
