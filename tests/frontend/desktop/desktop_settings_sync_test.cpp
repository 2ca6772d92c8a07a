#include "frontend/desktop/desktop_settings_sync.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/engine.hpp"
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
    written.Save(path);
    store.SetString("Graphics", "Low");
    store.SetString("Music", "MusicOff");

    DesktopSettings settings = DesktopSettings::Load(path);
    DesktopSettingsSync sync(engine, settings, path, true);
    EXPECT_EQ(store.GetString("Sound"), "SoundsOff");
    EXPECT_EQ(store.GetString("Music"), "MusicOn");
    EXPECT_EQ(store.GetString("Graphics"), "High");

    // The settings page's switches, as the menu stores them.
    const struct {
        const char* key;
        const char* value;
        float sound, music;
        int quality;
    } steps[] = {
        {"Music", "MusicOff", 0.0f, 0.0f, 3},
        {"Music", "MusicOn", 0.0f, 0.5f, 3},  // the volume from before comes back
        {"Sound", "SoundOn", 1.0f, 0.5f, 3},  // off since the file said so: full volume
        {"Graphics", "Medium", 1.0f, 0.5f, 2},
        {"Graphics", "Medium", 1.0f, 0.5f, 2},  // the menu stores it again at every start
        {"Graphics", "", 1.0f, 0.5f, -1},       // no choice: the game's own
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.key) + "=" + step.value);
        store.SetString(step.key, step.value);
        const DesktopSettings onDisk = Reread();
        EXPECT_FLOAT_EQ(onDisk.soundVolume, step.sound);
        EXPECT_FLOAT_EQ(onDisk.musicVolume, step.music);
        EXPECT_EQ(onDisk.quality, step.quality);
    }
}

TEST_F(SettingsSyncTest, WithNoFileYetTheMenusEarlierChoicesAreThePlayers) {
    store.SetString("Sound", "SoundsOff");
    store.SetString("Graphics", "Low");
    DesktopSettings settings = DesktopSettings::Load(path);
    DesktopSettingsSync sync(engine, settings, path, false);
    EXPECT_FLOAT_EQ(settings.soundVolume, 0.0f);
    EXPECT_FLOAT_EQ(settings.musicVolume, 1.0f);
    EXPECT_EQ(settings.quality, 1);
    EXPECT_EQ(store.GetString("Sound"), "SoundsOff") << "the store is left as it was";
    EXPECT_FALSE(std::filesystem::exists(path)) << "nothing written until something changes";

    store.SetString("Sound", "SoundOn");
    EXPECT_FLOAT_EQ(Reread().soundVolume, 1.0f);
    EXPECT_EQ(Reread().quality, 1);
}

}  // namespace
}  // namespace sw
