// The settings page: sound and music switches, the three graphics qualities, the three
// chase views, back.
#include "game/audio/game_audio_assets.hpp"
#include "game/audio/menu_audio_manager.hpp"
#include "game/menus/menu_ui_manager.hpp"
#include "game/scenes/menu_builder.hpp"
#include "game/scenes/ui_builder.hpp"
#include "game/scenes/ui_style.hpp"
#include "game/ui/tween_settings.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/image.hpp"

namespace sw::game {
namespace {

// The chosen half of each on/off pair is lit, the other dimmed.
constexpr const char* kOn = "Toggle_Chosen";
// Both halves use the same pair of pictures, so ON and OFF are told apart by their label and
// colour, and the picture shows just which half is chosen.
constexpr const char* kOff = "Toggle_Chosen";
constexpr const char* kCommonOn = "Toggle_Dim";
constexpr const char* kCommonOff = "Toggle_Dim";

}  // namespace

// Lays the page out from top to bottom: two switch rows whose buttons call the audio manager, then
// two rows of three whose buttons send a message with a value to the menu's controllers. The
// managers get references to the button pictures, so they can change them later.
void BuildMenuSettingsPage(MenuBuilder& b) {
    Engine& engine = b.engine;
    GameObject* page = b.Page("SettingsPage");
    auto* tween = page->AddComponent<Tween_Settings>();
    GameObject* panel = b.Panel(*page, "SettingsPanel", "SETTINGS", {0, 0}, {1300, 860});
    // The tween moves the panel as a whole. The choice buttons are added to its scale list further
    // down, but the switch buttons are not.
    tween->MoveObj.emplace_back(panel);

    // The audio manager has an object of its own below the controllers, so the switches need calls
    // aimed at that object instead of the builder's usual ones.
    GameObject* audioObject = engine.CreateObject("MenuAudioManager", &b.controllers->transform());
    auto* audio = audioObject->AddComponent<MenuAudioManager>();
    audio->TotalGameAudioController = GameAudioAssets::Mixer(engine);
    audio->onSprite = kOn;
    audio->offSprite = kOff;
    audio->commonOn = kCommonOn;
    audio->commonOff = kCommonOff;
    const UiCall toAudio{Ref<GameObject>(audioObject), "", ""};
    // Takes the target from the call above and puts in the method name, with an empty argument. It
    // captures by reference, which is fine because it is used only while this function runs.
    auto call = [&](const char* method) { return UiCall{toAudio.target, method, ""}; };

    UiStyle::Icon(engine, *panel, "SoundIcon", UiStyle::kSoundIcon, {-520, 220}, {90, 90});
    UiBuilder::MakeText(engine, *panel, "SoundLabel", "SOUND", {-380, 220}, {400, 90}, 56);
    GameObject* soundOn = b.Button(*panel, "SoundOnBtn", "ON", {60, 220}, MenuBuilder::kGreen,
                                   {call("SoundsOn")}, {240, 100});
    GameObject* soundOff = b.Button(*panel, "SoundOffBtn", "OFF", {340, 220}, MenuBuilder::kRed,
                                    {call("SoundsOff")}, {240, 100});
    UiStyle::Icon(engine, *panel, "MusicIcon", UiStyle::kMusicIcon, {-520, 95}, {90, 90});
    UiBuilder::MakeText(engine, *panel, "MusicLabel", "MUSIC", {-380, 95}, {400, 90}, 56);
    GameObject* musicOn = b.Button(*panel, "MusicOnBtn", "ON", {60, 95}, MenuBuilder::kGreen,
                                   {call("MusicOn")}, {240, 100});
    GameObject* musicOff = b.Button(*panel, "MusicOffBtn", "OFF", {340, 95}, MenuBuilder::kRed,
                                    {call("MusicOff")}, {240, 100});
    // The pairs must not be crossed: each field takes the picture of the button with the same
    // sound or music and the same on or off.
    audio->SoundOnImage = Ref<Image>(soundOn->GetComponent<Image>());
    audio->soundOffImage = Ref<Image>(soundOff->GetComponent<Image>());
    audio->musicOnImage = Ref<Image>(musicOn->GetComponent<Image>());
    audio->musicoffImage = Ref<Image>(musicOff->GetComponent<Image>());

    // A choice of three per row, the row's name on the left as the switches have it.
    struct Choice {
        const char* name;
        const char* label;
        const char* value;
        // A pointer to a member lets one loop fill a different field of the menu manager for each
        // button.
        Ref<Image> MenuUIManager::*field;
        bool lit = false;  ///< what the game uses while nothing has been chosen
    };
    // Builds one row: the title on the left, then a button for each option. The array reference
    // fixes the size, so a fourth option does not compile.
    const auto choices = [&](const char* row, const char* title, const char* message, float y,
                             const Choice(&options)[3]) {
        UiBuilder::MakeText(engine, *panel, std::string(row) + "Label", title, {-400, y}, {440, 90},
                            56);
        // The button centres fall at x = 20, 255 and 490. At 220 wide they leave gaps of 15, and
        // the last one ends at 600, inside the panel's half width of 650.
        float x = 20;
        for (const Choice& c : options) {
            GameObject* button = b.Button(*panel, c.name, c.label, {x, y}, MenuBuilder::kBlue,
                                          {b.Call(message, c.value)}, {220, 100}, 40);
            // These two names must match the enable and disable pictures given to the menu manager
            // below, or a row would change its look after the first choice.
            button->GetComponent<Image>()->sprite = c.lit ? "Quality_Chosen" : "Quality_Dim";
            // The dot binds tighter than the arrow-star, so this reads the field pointer from the
            // option first and then applies it to the menu.
            b.menu->*c.field = Ref<Image>(button->GetComponent<Image>());
            tween->ScaleObj.emplace_back(button);
            x += 235;
        }
    };
    // The rows keep the 125 step of the switches above: 220, 95, -30 and -155. The value is sent
    // exactly as written, capitalised here and in lower case for the camera, so the spelling is
    // part of the contract with the receiver.
    choices("Graphics", "GRAPHICS", "GraphicsQuality", -30,
            {{"GraphicsLowBtn", "LOW", "Low", &MenuUIManager::GraphicsLow},
             // A quality never chosen (or not one of the three) plays at medium and leaves
             // the pictures as they are, so medium starts lit.
             {"GraphicsMediumBtn", "MEDIUM", "Medium", &MenuUIManager::GraphicsMedium, true},
             {"GraphicsHighBtn", "HIGH", "High", &MenuUIManager::GraphicsHigh}});
    choices("Camera", "CAMERA", "CameraView", -155,
            {{"CameraNearBtn", "NEAR", "near", &MenuUIManager::CameraNear, true},
             {"CameraFarBtn", "FAR", "far", &MenuUIManager::CameraFar},
             {"CameraHighBtn", "HIGH", "high", &MenuUIManager::CameraHigh}});
    b.menu->enableSprite = "Quality_Chosen";
    b.menu->disableSprite = "Quality_Dim";

    GameObject* back = b.Button(*panel, "SettingsBackBtn", "BACK", {0, -320}, MenuBuilder::kGrey,
                                {b.Action("BackButton")});
    b.Focus(*page, soundOn, back);
}

}  // namespace sw::game
