/*
 * Tests the engine sound at two levels: the plain mapping from speed and throttle to pitch and
 * volume, and the samples mixed from it. For the samples, a car and a mixer are set up, the hum
 * follows them, and a second of output is measured by counting cycles and finding the peak. The
 * expected numbers come from the same mapping, so retuning it leaves the sample tests valid.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "frontend/desktop/engine_hum.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace sw {
namespace {

TEST(HumFor, RisesWithSpeedEitherWayAndLevelsOffAtTopSpeed) {
    const HumLevel idle = HumFor(0, 0);
    // Starting from idle makes the slowest speed have to beat a standing car too.
    HumLevel last = idle;
    for (float speed : {2.0f, 8.0f, 15.0f, 25.0f}) {
        SCOPED_TRACE(speed);
        const HumLevel h = HumFor(speed, 0);
        EXPECT_GT(h.pitch, last.pitch);
        EXPECT_GT(h.volume, last.volume);
        EXPECT_FLOAT_EQ(HumFor(-speed, 0).pitch, h.pitch) << "reversing sounds the same";
        EXPECT_GT(HumFor(speed, 1).pitch, h.pitch) << "revving adds to it";
        last = h;
    }
    // Both speeds lie past the levelling-off point, so five times the speed adds nothing.
    EXPECT_FLOAT_EQ(HumFor(60, 1).pitch, HumFor(300, 1).pitch);
    EXPECT_LE(HumFor(300, 1).volume, 1.0f);
    EXPECT_GT(idle.volume, 0.0f) << "a standing car still idles";
    EXPECT_LT(idle.pitch, 1.0f);
}

// A car that stands still, and the hum of a 100 Hz tone clip.
struct HumFixture : ::testing::Test {
    static constexpr int kRate = 48000;
    Engine engine;
    AudioMixer mixer;
    VehicleController* car = nullptr;
    EngineHum hum{Tone(100.0)};

    // One second holds exactly 100 cycles of 480 samples, so the clip loops without a jump. Its
    // amplitude is 1, which lets a measured peak be read directly as the volume.
    static std::shared_ptr<AudioClip> Tone(double hz) {
        std::vector<float> s(kRate);
        for (int i = 0; i < kRate; ++i)
            s[i] = static_cast<float>(std::sin(2 * std::numbers::pi * hz * i / kRate));
        return AudioClip::FromFloat("Tone", 1, kRate, std::move(s));
    }
    void SetUp() override {
        GameObject* o = engine.CreateObject("Car");
        o->AddComponent<Rigidbody>();
        car = o->AddComponent<VehicleController>();
        mixer.ExposeParameter("CarSounds", 0.0f);
        mixer.AddGroup("CarSounds", "CarSounds");
    }
    // One second of stereo output after the glide has settled.
    std::vector<float> Second() {
        // Follow comes first, as it takes up the car and mixer settings the test has just changed.
        hum.Follow(engine, mixer);
        std::vector<float> out(2 * kRate, 0.0f);
        hum.MixInto(out.data(), kRate / 2, kRate, 2);
        // Wipes the half second in which the level was still gliding, so only settled sound is
        // measured.
        std::fill(out.begin(), out.end(), 0.0f);
        hum.MixInto(out.data(), kRate, kRate, 2);
        return out;
    }
    // Counts upward zero crossings in the left channel, one per cycle: a 100 Hz tone at pitch 0.8
    // gives about 80. The count is whole and a cycle may straddle either end, hence the tolerance
    // of 2 in the tests.
    static double Hz(const std::vector<float>& stereo) {
        int rises = 0;
        for (size_t i = 2; i < stereo.size(); i += 2)
            if (stereo[i - 2] < 0 && stereo[i] >= 0) ++rises;
        return rises;  // over one second
    }
    static float Peak(const std::vector<float>& stereo) {
        float p = 0;
        for (float v : stereo) p = std::max(p, std::abs(v));
        return p;
    }
};

TEST_F(HumFixture, PlaysTheClipAtTheSpeedsPitchAndLoudnessInBothChannels) {
    const HumLevel idle = HumFor(0, 0);
    const std::vector<float> out = Second();
    EXPECT_NEAR(Hz(out), 100.0 * idle.pitch, 2.0);
    EXPECT_NEAR(Peak(out), idle.volume, 0.01f);
    for (size_t i = 0; i < out.size(); i += 2) ASSERT_EQ(out[i], out[i + 1]);

    car->controls.throttle = 1.0f;  // revving in place
    const std::vector<float> revved = Second();
    EXPECT_NEAR(Hz(revved), 100.0 * HumFor(0, 1).pitch, 2.0);
}

TEST_F(HumFixture, FollowsTheCarSoundsLevelAndFallsSilentWithoutADrivingCar) {
    // −6.02 dB is 10^(−6.02/20) ≈ 0.5 of the amplitude.
    mixer.SetFloat("CarSounds", -6.02f);
    EXPECT_NEAR(Peak(Second()), HumFor(0, 0).volume * 0.5f, 0.01f);
    mixer.SetFloat("CarSounds", 0.0f);
    mixer.SetGlobalVolume(0.0f);
    EXPECT_EQ(Peak(Second()), 0.0f) << "muted";
    // Each setting is put back before the next is tried, so every silence has a single cause.
    mixer.SetGlobalVolume(1.0f);

    engine.clock().timeScale(0.0);
    EXPECT_EQ(Peak(Second()), 0.0f) << "paused";
    engine.clock().timeScale(1.0);
    car->enabled(false);
    EXPECT_EQ(Peak(Second()), 0.0f) << "no car driving";
}

TEST(EngineHum, WithoutAClipSynthesisesALowHum) {
    Engine engine;
    AudioMixer mixer;
    engine.CreateObject("Car")->AddComponent<Rigidbody>();
    engine.FindObjectsOfType<Rigidbody>()[0]->gameObject().AddComponent<VehicleController>();
    EngineHum hum(nullptr);
    hum.Follow(engine, mixer);
    // Mono this time, and measured from the first sample, glide included.
    std::vector<float> out(48000, 0.0f);
    hum.MixInto(out.data(), 48000, 48000, 1);
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 0.05f);
    EXPECT_LE(peak, 1.0f);
}

}  // namespace
}  // namespace sw
