/*
 * Covers the desktop settings from text to effect. The first test sets values by name, saves and
 * reloads them, and then tries bad values both through Set and through a file. The second applies
 * settings to an engine and reads them back from the input, camera, mixer and quality objects they
 * control.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "frontend/desktop/desktop_settings.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/driving_input.hpp"
#include "platform/render/quality_settings.hpp"
#include "platform/vehicle/follow_camera.hpp"
#include "tests/support/temp_dir.hpp"

namespace sw {
namespace {

TEST(DesktopSettings, ChangesSurviveARestartAndBadValuesAreRefusedByName) {
    test::TempDir dir;
    const std::string path = DesktopSettings::PathIn(dir.str());
    DesktopSettings s = DesktopSettings::Load(path);  // no file yet: the defaults
    EXPECT_EQ(s.camera, "near");
    s.Set("keys.gas", "I");
    s.Set("camera", "high");
    s.Set("musicVolume", "0.25");
    s.Set("window", "fullscreen");
    s.Set("quality", "1");
    s.Save(path);
    const DesktopSettings again = DesktopSettings::Load(path);
    // List stands for the whole set of values, so one comparison covers each setting it reports.
    EXPECT_EQ(again.List(), s.List());
    EXPECT_EQ(again.keys.at("gas"), "I");

    struct Bad {
        const char* name;
        const char* value;
    };
    for (const Bad& bad :
         {Bad{"deadZone", "0.95"}, Bad{"steeringSensitivity", "fast"}, Bad{"camera", "side"},
          Bad{"quality", "0"}, Bad{"quality", "1.5"}, Bad{"keys.jump", "J"},
          Bad{"keys.gas", "NoSuchKey"}, Bad{"volume", "1"}}) {
        // Each bad value gets a fresh copy, so one wrongly accepted value cannot affect the next
        // case.
        DesktopSettings t = again;
        try {
            t.Set(bad.name, bad.value);
            ADD_FAILURE() << bad.name << "=" << bad.value << " was taken";
        } catch (const std::invalid_argument& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(bad.name), std::string::npos) << message;
        }
        EXPECT_EQ(t.List(), again.List()) << "a refused value changes nothing";
    }

    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // reads it.
    std::ofstream(path) << R"({"camera": "high", "masterVolume": 3})";
    try {
        DesktopSettings::Load(path);
        ADD_FAILURE() << "a file with a bad value was read";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(path), std::string::npos) << message;
        EXPECT_NE(message.find("masterVolume"), std::string::npos) << message;
        EXPECT_NE(message.find("\"3\""), std::string::npos) << message;
    }
}

TEST(DesktopSettings, ApplyReachesTheDrivingTheViewTheSoundAndThePicture) {
    Engine engine;
    AudioMixer& mixer = AudioMixer::For(engine);
    // The mixer groups and their parameters are set up before Apply, so there are gains to read
    // afterwards.
    for (const char* group : {"Sounds", "Music"}) {
        mixer.ExposeParameter(group);
        mixer.AddGroup(group, group);
    }
    DesktopSettings s;
    s.Set("steeringSensitivity", "0.5");
    s.Set("deadZone", "0.3");
    s.Set("camera", "far");
    s.Set("masterVolume", "0.5");
    s.Set("soundVolume", "0.5");
    s.Set("quality", "1");
    s.Apply(engine);
    EXPECT_FLOAT_EQ(DrivingInput::For(engine).steeringSensitivity, 0.5f);
    EXPECT_FLOAT_EQ(DrivingInput::For(engine).stickDeadZone, 0.3f);
    EXPECT_GT(FollowCameraPreset::For(engine).distanceScale, 1.0f);
    // Master 0.5 times sound 0.5 gives 0.25; music keeps its default of 1, so its gain is the
    // master's 0.5.
    EXPECT_FLOAT_EQ(mixer.GroupGain("Sounds"), 0.25f) << "master times the group's share";
    EXPECT_FLOAT_EQ(mixer.GroupGain("Music"), 0.5f);
    EXPECT_FLOAT_EQ(mixer.globalVolume(), 1.0f) << "the game's own switch is left alone";
    EXPECT_EQ(QualitySettings::For(engine).GetQualityLevel(), 1);
}

}  // namespace
}  // namespace sw
