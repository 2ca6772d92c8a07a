#include "frontend/desktop/desktop_settings_sync.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/core/engine.hpp"
#include "platform/vehicle/follow_camera.hpp"
#include "tests/game/menus/menu_test_scene.hpp"
#include "tests/support/temp_dir.hpp"

namespace sw {
namespace {

struct SettingsSyncTest : ::testing::Test {
    Engine engine;
    test::TempDir dir;
    std::string path = dir.File("settings.json");
    PrefStore& store = engine.prefs();

    DesktopSettings Reread() { return DesktopSettings::Load(path); }
};

TEST_F(SettingsSyncTest, TheFilesValuesBecomeTheMenusChoicesAndTheMenusChoicesGoBackToTheFile) {
    DesktopSettings written;
    written.soundVolume = 0.0f;
    written.musicVolume = 0.5f;
    written.quality = 3;
    written.camera = "far";
    written.Save(path);
    store.SetString("Graphics", "Low");
    store.SetString("Camera", "high");
    store.SetString("Music", "MusicOff");

    DesktopSettings settings = DesktopSettings::Load(path);
    DesktopSettingsSync sync(engine, settings, path, true);
    EXPECT_EQ(store.GetString("Sound"), "SoundsOff");
    EXPECT_EQ(store.GetString("Music"), "MusicOn");
    EXPECT_EQ(store.GetString("Graphics"), "High");
    EXPECT_EQ(store.GetString("Camera"), "far");

    // The settings page's switches, as the menu stores them.
    const struct {
        const char* key;
        const char* value;
        float sound, music;
        int quality;
        const char* camera;
    } steps[] = {
        {"Music", "MusicOff", 0.0f, 0.0f, 3, "far"},
        {"Music", "MusicOn", 0.0f, 0.5f, 3, "far"},  // the volume from before comes back
        {"Sound", "SoundOn", 1.0f, 0.5f, 3, "far"},  // off since the file said so: full volume
        {"Graphics", "Medium", 1.0f, 0.5f, 2, "far"},
        {"Graphics", "Medium", 1.0f, 0.5f, 2, "far"},  // the menu stores it again at every start
        {"Graphics", "", 1.0f, 0.5f, -1, "far"},       // no choice: the game's own
        {"Camera", "high", 1.0f, 0.5f, -1, "high"},
        {"Camera", "side", 1.0f, 0.5f, -1, "high"},  // not a view the file could read back
        {"Camera", "near", 1.0f, 0.5f, -1, "near"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.key) + "=" + step.value);
        store.SetString(step.key, step.value);
        const DesktopSettings onDisk = Reread();
        EXPECT_FLOAT_EQ(onDisk.soundVolume, step.sound);
        EXPECT_FLOAT_EQ(onDisk.musicVolume, step.music);
        EXPECT_EQ(onDisk.quality, step.quality);
        EXPECT_EQ(onDisk.camera, step.camera);
    }
}

TEST_F(SettingsSyncTest, WithNoFileYetTheMenusEarlierChoicesAreThePlayers) {
    store.SetString("Sound", "SoundsOff");
    store.SetString("Graphics", "Low");
    store.SetString("Camera", "high");
    DesktopSettings settings = DesktopSettings::Load(path);
    DesktopSettingsSync sync(engine, settings, path, false);
    EXPECT_FLOAT_EQ(settings.soundVolume, 0.0f);
    EXPECT_FLOAT_EQ(settings.musicVolume, 1.0f);
    EXPECT_EQ(settings.quality, 1);
    EXPECT_EQ(settings.camera, "high");
    EXPECT_FLOAT_EQ(FollowCameraPreset::For(engine).heightScale,
                    FollowCameraPreset::Named("high").heightScale);
    EXPECT_EQ(store.GetString("Sound"), "SoundsOff") << "the store is left as it was";
    EXPECT_FALSE(std::filesystem::exists(path)) << "nothing written until something changes";

    store.SetString("Sound", "SoundOn");
    EXPECT_FLOAT_EQ(Reread().soundVolume, 1.0f);
    EXPECT_EQ(Reread().quality, 1);
    EXPECT_EQ(Reread().camera, "high");
}

// The real settings page over the file, across a restart of the game.
struct MenuSettingsFileTest : game::test::MenuScene {
    test::TempDir dir;
    std::string path = dir.File("settings.json");
    DesktopSettings settings;
    std::unique_ptr<DesktopSettingsSync> sync;

    // What the desktop front end does at every start, before the first scene.
    void Start() {
        sync.reset();
        FollowCameraPreset::For(engine) = {};
        const bool existed = std::filesystem::exists(path);
        settings = DesktopSettings::Load(path);
        settings.Apply(engine);
        sync = std::make_unique<DesktopSettingsSync>(engine, settings, path, existed);
        Open();
    }
    void TearDown() override {
        sync.reset();
        MenuScene::TearDown();
    }
    float HeightScale() { return FollowCameraPreset::For(engine).heightScale; }
};

TEST_F(MenuSettingsFileTest, TheChaseViewPickedInTheMenuIsInTheFileAndTheFilesIsInTheMenu) {
    SeedWelcomedPlayer();
    Start();
    menu().Menu_Action("Settings");
    Press("CameraHighBtn");
    EXPECT_EQ(DesktopSettings::Load(path).camera, "high");

    // The next start reads it back: the menu shows it and the chase camera uses it.
    Start();
    EXPECT_EQ(ImageOf("CameraHighBtn").sprite, "Quality_Chosen");
    EXPECT_EQ(ImageOf("CameraNearBtn").sprite, "Quality_Dim");
    EXPECT_FLOAT_EQ(HeightScale(), FollowCameraPreset::Named("high").heightScale);

    // Changed in the file between runs (`stuntway settings set camera far`): that wins.
    sync.reset();
    DesktopSettings edited = DesktopSettings::Load(path);
    edited.Set("camera", "far");
    edited.Save(path);
    Start();
    EXPECT_EQ(prefs().GetString("Camera"), "far");
    EXPECT_EQ(ImageOf("CameraFarBtn").sprite, "Quality_Chosen");
    EXPECT_EQ(ImageOf("CameraHighBtn").sprite, "Quality_Dim");
    EXPECT_FLOAT_EQ(HeightScale(), FollowCameraPreset::Named("far").heightScale);
}

}  // namespace
}  // namespace sw
