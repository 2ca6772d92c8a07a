#include "frontend/desktop/engine_hum.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/core/engine.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace sw {
namespace {

// Speed at which the hum has risen as far as it goes (m/s, about 110 km/h).
constexpr float kTopSpeed = 30.0f;
constexpr float kIdlePitch = 0.7f;
constexpr float kTopPitch = 2.2f;
constexpr float kIdleVolume = 0.18f;
constexpr float kTopVolume = 0.55f;
// The share of the rise that pressing the pedal adds on its own (revving).
constexpr float kThrottleRise = 0.15f;
// The mixer group the game's car sounds go through.
constexpr const char* kCarGroup = "CarSounds";
// Changes of pitch and loudness glide over about this long, so a bump is no click (s).
constexpr float kGlideSeconds = 0.05f;
// The synthesised hum's fundamental at pitch 1, Hz.
constexpr double kSynthHz = 55.0;

}  // namespace

HumLevel HumFor(float speed, float throttle) {
    const float s = std::clamp(std::abs(speed) / kTopSpeed, 0.0f, 1.0f);
    const float rise =
        std::clamp(s + kThrottleRise * std::clamp(std::abs(throttle), 0.0f, 1.0f), 0.0f, 1.0f);
    return {kIdlePitch + (kTopPitch - kIdlePitch) * rise,
            kIdleVolume + (kTopVolume - kIdleVolume) * rise};
}

EngineHum::EngineHum(std::shared_ptr<AudioClip> clip) : clip_(std::move(clip)) {
    if (clip_ && clip_->frames() <= 0) clip_.reset();
}

EngineHum::~EngineHum() = default;

void EngineHum::Follow(Engine& engine, const AudioMixer& mixer) {
    target_ = {current_.pitch, 0.0f};
    if (engine.clock().timeScale() <= 0.0) return;
    const VehicleController* car = engine.FindLive<VehicleController>();
    if (!car || !car->isActiveAndEnabled()) return;
    HumLevel level = HumFor(car->ForwardSpeed(), car->controls.throttle);
    level.volume *= mixer.GroupGain(kCarGroup) * mixer.globalVolume();
    target_ = level;
}

float EngineHum::Sample() {
    if (clip_) {
        const double length = static_cast<double>(clip_->frames());
        const auto i = static_cast<std::int64_t>(position_);
        const float t = static_cast<float>(position_ - static_cast<double>(i));
        const std::int64_t j = (i + 1) % clip_->frames();
        float a = 0.0f, b = 0.0f;
        for (int c = 0; c < clip_->channels(); ++c) {
            a += clip_->Sample(i, c);
            b += clip_->Sample(j, c);
        }
        const float v = (a + (b - a) * t) / static_cast<float>(clip_->channels());
        position_ += current_.pitch * clip_->sampleRate() / static_cast<double>(rate_);
        position_ = std::fmod(position_, length);
        return v;
    }
    // A sawtooth's first partials with a sub-octave: a low, buzzing engine.
    const double phase = 2.0 * std::numbers::pi * position_;
    const float v = static_cast<float>(0.5 * std::sin(phase) + 0.25 * std::sin(2.0 * phase) +
                                       0.12 * std::sin(3.0 * phase) + 0.3 * std::sin(0.5 * phase));
    position_ += kSynthHz * current_.pitch / rate_;
    position_ = std::fmod(position_, 2.0);  // whole cycles of the sub-octave
    return v;
}

void EngineHum::MixInto(float* out, int frames, int sampleRate, int channels) {
    if (sampleRate <= 0 || channels <= 0 || frames <= 0) return;
    rate_ = sampleRate;
    if (current_.volume <= 0.0f && target_.volume <= 0.0f) {
        current_.pitch = target_.pitch;
        return;
    }
    const float glide = 1.0f - std::exp(-1.0f / (kGlideSeconds * static_cast<float>(rate_)));
    for (int f = 0; f < frames; ++f) {
        current_.pitch += (target_.pitch - current_.pitch) * glide;
        current_.volume += (target_.volume - current_.volume) * glide;
        if (current_.volume < 1e-5f && target_.volume <= 0.0f) {
            current_.volume = 0.0f;
            return;
        }
        const float v = Sample() * current_.volume;
        for (int c = 0; c < channels; ++c) {
            float& s = out[static_cast<size_t>(f) * channels + c];
            s = std::clamp(s + v, -1.0f, 1.0f);
        }
    }
}

}  // namespace sw
