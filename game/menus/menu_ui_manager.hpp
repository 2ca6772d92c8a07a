#pragma once

#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw {
class Button;
class Image;
class Text;
class TextInput;
}  // namespace sw

namespace sw::game {

/// The main menu's controller: opens the menu's pages by name, keeps every coin text equal
/// to the stored balance (the one way menu code adds or takes coins), stores the player's
/// name, the graphics quality and the chase view, sends the very first Play straight into level 1
/// and, after a level, reopens the home page or the garage. Reached through `Instance`.
class MenuUIManager : public Component {
  public:
    /// The page last opened.
    enum class GameState : int { Menu = 0, Settings = 1, Garage = 4, LevelSelection = 5, Gift = 6 };

    static MenuUIManager* Instance;
    /// The garage is the base page to go back to (kept across reloads of the menu).
    static bool inGarage;
    /// The graphics quality last applied (kept across reloads of the menu).
    static std::string graphicsStatus;
    static std::string soundsStatus;
    static std::string musicStatus;

    static const std::string kUserNameKey;    ///< "username"
    static const std::string kGraphicsKey;    ///< "Graphics"
    static const std::string kCameraKey;      ///< "Camera": "near", "far" or "high"
    static const std::string kFirstVisitKey;  ///< "firstvisit"
    /// Seconds the backdrop follows a page change.
    static constexpr float kBackdropDelay = 0.1f;
    /// The page of the menu's page set that holds the gifts.
    static constexpr int kGiftPage = 6;

    GameState CurrentGameState = GameState::Menu;
    GameState previousGameState = GameState::Menu;
    std::string userName;

    std::vector<Ref<Text>> TotalScoreTxts;  ///< empty entries are skipped
    Ref<GameObject> BackGroundImage;
    Ref<GameObject> _dailyRewardPannel;
    Ref<TextInput> inputField;
    Ref<Button> SettingsBtn;
    Ref<Image> GraphicsHigh;
    Ref<Image> GraphicsMedium;
    Ref<Image> GraphicsLow;
    Ref<Image> CameraNear;
    Ref<Image> CameraFar;
    Ref<Image> CameraHigh;
    std::string enableSprite;
    std::string disableSprite;
    Ref<GameObject> LoadingCanvas;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    /// "Menu", "Settings", "Garage", "LevelSelection", "Gift" or "BackButton"; any other
    /// name changes nothing. Every call logs the funnel event "Funnel_" + name.
    void Menu_Action(const std::string& actionname);
    /// The home page's Play button.
    void Playbtn();
    /// Adds `Score` (negative to spend, no lower bound) to the stored balance.
    void UpdateScore(int Score);
    void UpdateText();
    /// "High", "Medium" or "Low" (the quality buttons); any text is stored and applied.
    void GraphicsQuality(const std::string& value);
    /// Sets the renderer's quality level: 3 "High", 2 "Medium", 1 "Low", 2 otherwise.
    void ChangeQuality(const std::string& name);
    /// "near", "far" or "high" (the chase view buttons): stored, shown chosen and put into
    /// effect on every follow camera from the next frame on. Other names change nothing.
    void CameraView(const std::string& name);
    /// Stores the name input's text.
    void SetUserName();
    void SettingsCurrentStatus();
    void DailyRewardCloseButton();

    /// One step back, as the back key, Escape and a gamepad's B do: the level panel to
    /// the world panel, any other page to the base page; nothing on the base page itself.
    void GoBack();

  private:
    /// Lights the button of chase view `name` and puts the view into effect; false when
    /// `name` is no view.
    bool ShowCameraView(const std::string& name);
    /// Lights chase view button `chosen` (near, far, high) and dims the others.
    void LightCameraButton(int chosen);
    void ShowBackdropLater(bool show);
    void ClosePagesExcept(const GameObject* keep);
    void LogFunnel(const std::string& actionname);
};

}  // namespace sw::game
