/*
 * Tests the menu's page flow and the settings that survive a reload: first and later presses of
 * Play, the return from a level to the garage, the back button and back key, graphics quality,
 * camera view, coins and the player's name. Tests act through Menu_Action, a button press or the
 * back key, then compare the current page, the visible objects and the stored values. Persistence
 * is checked by loading the menu scene again on the same engine, whose preferences and static
 * variables carry over.
 */
#include <gtest/gtest.h>

#include "platform/render/quality_settings.hpp"
#include "platform/ui/text_input.hpp"
#include "platform/vehicle/follow_camera.hpp"
#include "tests/game/menus/menu_test_scene.hpp"

namespace sw::game {
namespace {

using Page = MenuUIManager::GameState;

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
struct MenuUIManagerTest : test::MenuScene {};

TEST_F(MenuUIManagerTest,
       TheFirstPlayGoesStraightToLevelOneWithVehicleZeroAndTheSecondToTheGarage) {
    // Starts from a vehicle other than 0, so that the reset made by the first Play can be seen.
    StaticVariables::_iSelectedVechicle(3);
    Open();
    ASSERT_EQ(menu().CurrentGameState, Page::Menu);
    Press("PlayBtn");
    // This flag stays in the store across the scene load and marks the first visit as used up.
    EXPECT_EQ(prefs().GetInt("firstvisit", 0), 1);
    EXPECT_EQ(StaticVariables::_iSelectedVechicle(), 0);
    EXPECT_EQ(StaticVariables::_iSelectedLevel(), 1);
    EXPECT_EQ(LoadingManager::SceneName, "World01");
    EXPECT_TRUE(Active("LoadingCanvas"));
    engine.Frame(kFrame);
    EXPECT_EQ(engine.scenes().activeSceneName(), "LoadingScene");

    // The next visit: Play leads to the garage and leaves the level and vehicle alone.
    engine.scenes().LoadScene("Scn_Menu_Updated");
    engine.Frame(kFrame);
    StaticVariables::_iSelectedVechicle(5);
    Press("PlayBtn");
    EXPECT_EQ(menu().CurrentGameState, Page::Garage);
    EXPECT_TRUE(Active("GaragePage"));
    EXPECT_FALSE(Active("MenuPage"));
    EXPECT_EQ(StaticVariables::_iSelectedVechicle(), 5);
    // Going to the garage is a change of page within the menu scene, so no load is requested.
    EXPECT_EQ(engine.scenes().activeSceneName(), "Scn_Menu_Updated");
}

TEST_F(MenuUIManagerTest, ALevelThatEndedWithGarageReopensTheGarageExactlyOnce) {
    // The request is spent when the menu starts: it goes back to "Home" at once, which is why the
    // second load below lands on the home page.
    StaticVariables::_iHomeOrGarage("Garage");
    Open();
    EXPECT_EQ(menu().CurrentGameState, Page::Garage);
    EXPECT_TRUE(MenuUIManager::inGarage);
    EXPECT_TRUE(Active("GaragePage"));
    EXPECT_FALSE(Active("MenuPage"));
    EXPECT_EQ(StaticVariables::_iHomeOrGarage(), "Home");
    // The background is checked only after a short wait, not in the frame that opens the garage.
    Advance(0.2);
    EXPECT_FALSE(Active("MenuBackground"));  // the stand shows through the garage

    engine.scenes().LoadScene("Scn_Menu_Updated");
    engine.Frame(kFrame);
    EXPECT_EQ(menu().CurrentGameState, Page::Menu);
    EXPECT_TRUE(Active("MenuPage"));
}

TEST_F(MenuUIManagerTest, BackFromSettingsReturnsToTheLastBasePageAndLogsTheNestedActionFirst) {
    Open();
    // Events logged while the menu started are dropped, because the list below is compared whole
    // and in order.
    analytics.clear();
    menu().Menu_Action("Garage");
    menu().Menu_Action("Settings");
    // The settings button is locked while its own page is open and must be released on the way
    // back.
    EXPECT_FALSE(menu().SettingsBtn->interactable);
    EXPECT_TRUE(Active("SettingsPage"));
    EXPECT_FALSE(Active("GaragePage"));
    Press("SettingsBackBtn");
    EXPECT_EQ(menu().CurrentGameState, Page::Garage);
    // Going back counts as a page change of its own, so Settings becomes the previous page.
    EXPECT_EQ(menu().previousGameState, Page::Settings);
    EXPECT_TRUE(menu().SettingsBtn->interactable);
    EXPECT_TRUE(Active("GaragePage"));
    EXPECT_FALSE(Active("SettingsPage"));
    // One press of back logs two events. It runs the Garage action inside the BackButton action,
    // and the outer action logs itself only after the inner one has finished.
    const std::vector<std::string> expected = {
        "Funnel_Garage Scene1=Garage", "Funnel_Settings Scene1=Settings",
        "Funnel_Garage Scene1=Garage", "Funnel_BackButton Scene1=BackButton"};
    EXPECT_EQ(analytics, expected);

    // An unknown page changes nothing but is still logged.
    analytics.clear();
    menu().Menu_Action("Shop");
    EXPECT_EQ(menu().CurrentGameState, Page::Garage);
    EXPECT_EQ(analytics, std::vector<std::string>{"Funnel_Shop Scene1=Shop"});
}

TEST_F(MenuUIManagerTest, GraphicsQualityStoresAnyNameAndMapsItOntoTheRenderer) {
    Open();
    // A fresh store applies the middle level and stores the empty text.
    EXPECT_EQ(QualitySettings::For(engine).GetQualityLevel(), 2);
    // Together with the "?" default below, this tells a stored text from a missing key.
    EXPECT_TRUE(prefs().HasKey("Graphics"));
    EXPECT_EQ(prefs().GetString("Graphics", "?"), "");
    // ... and shows that level as the chosen one, so the row never shows no choice at all.
    EXPECT_EQ(ImageOf("GraphicsMediumBtn").sprite, "Quality_Chosen");
    EXPECT_EQ(ImageOf("GraphicsLowBtn").sprite, "Quality_Dim");
    EXPECT_EQ(ImageOf("GraphicsHighBtn").sprite, "Quality_Dim");
    struct Case {
        const char* value;
        int level;
        const char* high;
        const char* medium;
        const char* low;
    };
    // The order of the rows matters: "Ultra" follows "Low", so the renderer goes to level 2 while
    // the Low picture stays lit. "Medium" then sets the same level but does move the light.
    const Case cases[] = {
        {"High", 3, "Quality_Chosen", "Quality_Dim", "Quality_Dim"},
        {"Low", 1, "Quality_Dim", "Quality_Dim", "Quality_Chosen"},
        // Not one of the three: the pictures stay as the last real choice left them.
        {"Ultra", 2, "Quality_Dim", "Quality_Dim", "Quality_Chosen"},
        {"Medium", 2, "Quality_Dim", "Quality_Chosen", "Quality_Dim"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        menu().GraphicsQuality(c.value);
        EXPECT_EQ(QualitySettings::For(engine).GetQualityLevel(), c.level);
        EXPECT_EQ(prefs().GetString("Graphics", "?"), c.value);
        EXPECT_EQ(MenuUIManager::graphicsStatus, c.value);
        EXPECT_EQ(ImageOf("GraphicsHighBtn").sprite, c.high);
        EXPECT_EQ(ImageOf("GraphicsMediumBtn").sprite, c.medium);
        EXPECT_EQ(ImageOf("GraphicsLowBtn").sprite, c.low);
    }
    // The stored choice is applied again when the menu next starts.
    menu().GraphicsQuality("Low");
    // Moves the renderer away from the stored choice, so that level 1 after the reload can only
    // come from the store.
    QualitySettings::For(engine).SetQualityLevel(3);
    engine.scenes().LoadScene("Scn_Menu_Updated");
    engine.Frame(kFrame);
    EXPECT_EQ(QualitySettings::For(engine).GetQualityLevel(), 1);
}

TEST_F(MenuUIManagerTest, TheChaseViewButtonsStoreTheViewAndEveryFollowCameraTakesIt) {
    const auto inEffect = [&] {
        const FollowCameraPreset& p = FollowCameraPreset::For(engine);
        for (const std::string& name : FollowCameraPreset::Names()) {
            const FollowCameraPreset n = FollowCameraPreset::Named(name);
            if (n.distanceScale == p.distanceScale && n.heightScale == p.heightScale &&
                n.lookHeightScale == p.lookHeightScale)
                return name;
        }
        return std::string("<none>");
    };
    // A run started with its own view keeps it while nothing is stored; NEAR stands lit.
    FollowCameraPreset::For(engine) = FollowCameraPreset::Named("high");
    Open();
    EXPECT_EQ(inEffect(), "high");
    // Merely starting the menu must not write a view, or the run's own choice would be replaced at
    // the next start.
    EXPECT_FALSE(prefs().HasKey("Camera"));
    EXPECT_EQ(ImageOf("CameraNearBtn").sprite, "Quality_Chosen");

    const struct {
        const char* button;
        const char* view;
        const char* nearSprite;
        const char* farSprite;
        const char* highSprite;
    } presses[] = {
        {"CameraFarBtn", "far", "Quality_Dim", "Quality_Chosen", "Quality_Dim"},
        {"CameraHighBtn", "high", "Quality_Dim", "Quality_Dim", "Quality_Chosen"},
        {"CameraNearBtn", "near", "Quality_Chosen", "Quality_Dim", "Quality_Dim"},
    };
    // The view buttons sit on the settings page, and Press fails on a button that can't be
    // pressed.
    menu().Menu_Action("Settings");
    // Each row picks a view other than the one before it, so both the newly lit button and the one
    // going dim are tested.
    for (const auto& p : presses) {
        SCOPED_TRACE(p.button);
        Press(p.button);
        EXPECT_EQ(prefs().GetString("Camera", "?"), p.view);
        EXPECT_EQ(inEffect(), p.view);
        EXPECT_EQ(ImageOf("CameraNearBtn").sprite, p.nearSprite);
        EXPECT_EQ(ImageOf("CameraFarBtn").sprite, p.farSprite);
        EXPECT_EQ(ImageOf("CameraHighBtn").sprite, p.highSprite);
    }
    menu().CameraView("side");  // no such view: nothing stored, nothing changed
    EXPECT_EQ(prefs().GetString("Camera", "?"), "near");
    EXPECT_EQ(inEffect(), "near");

    // The stored view is the one in effect after the next start of the menu.
    Press("CameraFarBtn");
    // Puts the preset back to its defaults, so that only the stored "far" can bring the view back.
    FollowCameraPreset::For(engine) = {};
    engine.scenes().LoadScene("Scn_Menu_Updated");
    engine.Frame(kFrame);
    EXPECT_EQ(inEffect(), "far");
    EXPECT_EQ(ImageOf("CameraFarBtn").sprite, "Quality_Chosen");
    EXPECT_EQ(ImageOf("CameraNearBtn").sprite, "Quality_Dim");
}

TEST_F(MenuUIManagerTest, UpdateScoreHasNoLowerBoundAndRefreshesEveryCoinText) {
    StaticVariables::_iTotalCoins(300);
    Open();
    EXPECT_EQ(TextOf("MenuCoinsText"), "300");
    // 300 - 500 gives -200, and the total is not held at zero.
    menu().UpdateScore(-500);
    EXPECT_EQ(StaticVariables::_iTotalCoins(), -200);
    // Two of these texts are on pages not on show; the lookup finds inactive objects, so all three
    // can be read.
    for (const char* text : {"MenuCoinsText", "GarageCoinsText", "LevelCoinsText"})
        EXPECT_EQ(TextOf(text), "-200") << text;
}

TEST_F(MenuUIManagerTest, TheNameTypedInTheInputIsStoredAndShownAtTheNextStart) {
    Open();
    auto* input = Find("NameInput")->GetComponent<TextInput>();
    // Typing goes to the focused input, and the name is checked in the store only once it has been
    // submitted.
    input->Focus();
    input->Type("Ace");
    input->Submit();
    EXPECT_EQ(prefs().GetString("username", "?"), "Ace");
    EXPECT_EQ(menu().userName, "Ace");
    engine.scenes().LoadScene("Scn_Menu_Updated");
    engine.Frame(kFrame);
    // The input is looked up again because the reload replaced the scene's objects and the earlier
    // pointer is no longer valid.
    EXPECT_EQ(Find("NameInput")->GetComponent<TextInput>()->text(), "Ace");
    EXPECT_EQ(menu().userName, "Ace");
}

TEST_F(MenuUIManagerTest, TheBackKeyStepsBackOnePageEverywhere) {
    Open();
    menu().Menu_Action("Settings");
    PressBack();
    EXPECT_EQ(menu().CurrentGameState, Page::Menu);
    menu().Menu_Action("Gift");
    Advance(0.2);
    EXPECT_TRUE(Active("GiftPage"));
    PressBack();
    EXPECT_EQ(menu().CurrentGameState, Page::Menu);
    EXPECT_FALSE(Active("GiftPage"));

    // The level map: the level panel goes back to the world panel, that one to the base.
    menu().Menu_Action("Garage");
    // Opened from the garage, the map has the garage as its base page, so leaving it leads there
    // and not to the home page.
    menu().Menu_Action("LevelSelection");
    levels().SelectLevelsInWorld(1);
    PressBack();
    // The first press only swaps the panels inside the map; the page itself is left by the second
    // press.
    EXPECT_EQ(menu().CurrentGameState, Page::LevelSelection);
    EXPECT_TRUE(Active("WorldPanel"));
    EXPECT_FALSE(Active("LevelPanel"));
    PressBack();
    EXPECT_EQ(menu().CurrentGameState, Page::Garage);
    PressBack();
    // The garage in turn steps back to the home page, the end of the chain.
    EXPECT_EQ(menu().CurrentGameState, Page::Menu);
    PressBack();  // the base page stays
    EXPECT_EQ(menu().CurrentGameState, Page::Menu);
    EXPECT_TRUE(Active("MenuPage"));
}

}  // namespace
}  // namespace sw::game
