/*
 * Builds clips and reads them back as floats, whichever of the two formats holds the samples. The
 * factories check the layout before constructing, so readers can index the interleaved buffer
 * directly. A deferred clip starts with ready_ false; the first Prepare, Peak, Energy or in-range
 * Sample call runs Render under a once-flag, which fills the buffer and then sets ready_. From
 * then on the samples are only read.
 */
#include "platform/audio/audio_clip.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/log.hpp"

namespace sw {

AudioClip::AudioClip(std::string name, int channels, int sampleRate, SampleFormat format,
                     std::int64_t frames)
    : name_(std::move(name)),
      channels_(channels),
      sampleRate_(sampleRate),
      format_(format),
      frames_(frames) {}

// Rejects a layout before any clip exists. Data ending in mid-frame fails the last test: 7 samples
// over 2 channels leave a remainder of 1. The channel test has to come first, since it also keeps
// that remainder from dividing by zero.
void AudioClip::CheckLayout(const std::string& name, int channels, int sampleRate,
                            std::size_t sampleCount) {
    if (channels != 1 && channels != 2) {
        throw std::invalid_argument("audio clip \"" + name + "\": channels must be 1 or 2, got " +
                                    std::to_string(channels));
    }
    if (sampleRate <= 0) {
        throw std::invalid_argument("audio clip \"" + name +
                                    "\": sample rate must be positive, got " +
                                    std::to_string(sampleRate));
    }
    if (sampleCount % static_cast<std::size_t>(channels) != 0) {
        throw std::invalid_argument("audio clip \"" + name + "\": " + std::to_string(sampleCount) +
                                    " samples do not make whole frames of " +
                                    std::to_string(channels) + " channels");
    }
}

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, int channels, int sampleRate,
                                                std::vector<float> samples) {
    CheckLayout(name, channels, sampleRate, samples.size());
    // The division is exact because CheckLayout refused partial frames: 88200 stereo samples make
    // 44100 frames.
    const auto frames = static_cast<std::int64_t>(samples.size() / channels);
    std::shared_ptr<AudioClip> clip(
        new AudioClip(std::move(name), channels, sampleRate, SampleFormat::Float32, frames));
    clip->floatSamples_ = std::move(samples);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromInt16(std::string name, int channels, int sampleRate,
                                                std::vector<std::int16_t> samples) {
    CheckLayout(name, channels, sampleRate, samples.size());
    const auto frames = static_cast<std::int64_t>(samples.size() / channels);
    std::shared_ptr<AudioClip> clip(
        new AudioClip(std::move(name), channels, sampleRate, SampleFormat::Int16, frames));
    clip->intSamples_ = std::move(samples);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Deferred(std::string name, int channels, int sampleRate,
                                               std::int64_t frames,
                                               std::function<std::vector<float>()> render) {
    // No samples exist yet, so a count of 0 is passed; it divides evenly, which leaves only the
    // channel count and the rate to be tested.
    CheckLayout(name, channels, sampleRate, 0);
    if (frames < 0) {
        throw std::invalid_argument("audio clip \"" + name +
                                    "\": length must not be negative, got " +
                                    std::to_string(frames) + " frames");
    }
    std::shared_ptr<AudioClip> clip(
        new AudioClip(std::move(name), channels, sampleRate, SampleFormat::Float32, frames));
    if (render) {
        clip->render_ = std::move(render);
        // Relaxed order is enough here, as no other thread can hold the clip before it is
        // returned.
        clip->ready_.store(false, std::memory_order_relaxed);
    } else {
        // Without a recipe the clip is plain silence of the stated length, and ready_ keeps its
        // initial true.
        clip->floatSamples_.assign(static_cast<std::size_t>(frames * channels), 0.0f);
    }
    return clip;
}

void AudioClip::Prepare() const {
    if (prepared()) return;
    // Threads that arrive together wait here until the one inside Render has finished, then all
    // read the same buffer.
    std::call_once(renderOnce_, [this] { Render(); });
}

void AudioClip::Render() const {
    const auto expected = static_cast<std::size_t>(frames_ * channels_);
    try {
        floatSamples_ = render_();
        if (floatSamples_.size() != expected) {
            Log::Error("audio clip \"" + name_ + "\": made " +
                       std::to_string(floatSamples_.size()) + " samples where its length needs " +
                       std::to_string(expected) + "; it plays silent");
            floatSamples_.assign(expected, 0.0f);
        }
    } catch (const std::exception& e) {
        Log::Error("audio clip \"" + name_ + "\": samples could not be made (" + e.what() +
                   "); it plays silent");
        // Every index below frames × channels must stay readable.
        floatSamples_.assign(expected, 0.0f);
    }
    render_ = nullptr;  // the recipe may hold a whole song's definition
    // Must stay the last step: a reader that sees true through the acquire load in prepared() is
    // then sure to see the filled buffer too.
    ready_.store(true, std::memory_order_release);
}

float AudioClip::Sample(std::int64_t frame, int channel) const {
    // Tested before Prepare, so reading outside a deferred clip gives silence without rendering
    // it.
    if (frame < 0 || frame >= frames_) return 0.0f;
    if (!prepared()) Prepare();
    // A channel beyond the clip's own is clamped, so channel 5 of a stereo clip reads channel 1.
    const int c = channels_ == 1 ? 0 : std::clamp(channel, 0, channels_ - 1);
    // Frame 10, channel 1 of a stereo clip is at 10 × 2 + 1 = 21.
    const auto index = static_cast<std::size_t>(frame * channels_ + c);
    if (format_ == SampleFormat::Float32) return floatSamples_[index];
    // 32768 rather than 32767 keeps the scale symmetric with how int16 audio is written.
    return static_cast<float>(intSamples_[index]) / 32768.0f;
}

float AudioClip::Peak() const {
    // The loops walk the buffer itself, which in a deferred clip is empty until rendered.
    Prepare();
    float peak = 0.0f;
    if (format_ == SampleFormat::Float32) {
        for (float s : floatSamples_) peak = std::max(peak, std::fabs(s));
    } else {
        for (std::int16_t s : intSamples_)
            peak = std::max(peak, std::fabs(static_cast<float>(s) / 32768.0f));
    }
    return peak;
}

double AudioClip::Energy() const {
    Prepare();
    const std::size_t count =
        format_ == SampleFormat::Float32 ? floatSamples_.size() : intSamples_.size();
    // A clip without samples has no mean, and this avoids dividing by zero.
    if (count == 0) return 0.0;
    // Summed in double so that small squares are not lost against a large total in a long clip.
    // Samples 0.5 and -0.5 give (0.25 + 0.25) / 2 = 0.25.
    double sum = 0.0;
    if (format_ == SampleFormat::Float32) {
        for (float s : floatSamples_) sum += static_cast<double>(s) * s;
    } else {
        for (std::int16_t s : intSamples_) {
            const double v = s / 32768.0;
            sum += v * v;
        }
    }
    return sum / static_cast<double>(count);
}

}  // namespace sw
