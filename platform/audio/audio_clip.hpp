#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace sw {

/// How a clip keeps its samples in memory.
enum class SampleFormat {
    Float32,  ///< -1..1
    Int16,    ///< -32768..32767, read as -1..1
};

/// A named piece of PCM audio: mono or stereo, interleaved, at its own sample rate. Clips
/// are immutable once made, so sources and the mixer share them freely. A deferred clip
/// knows its layout and length at once and makes its samples the first time they are read
/// (from any thread), so a run that only follows the clock never pays for them.
class AudioClip {
  public:
    /// What scene data calls this kind of resource in messages.
    static constexpr const char* kResourceKind = "audio clip";

    /// A clip of interleaved float samples (-1..1); `channels` 1 or 2, `sampleRate` in Hz.
    /// Throws std::invalid_argument naming the clip when the layout does not fit.
    static std::shared_ptr<AudioClip> FromFloat(std::string name, int channels, int sampleRate,
                                                std::vector<float> samples);
    /// A clip of interleaved 16-bit samples; same rules as FromFloat.
    static std::shared_ptr<AudioClip> FromInt16(std::string name, int channels, int sampleRate,
                                                std::vector<std::int16_t> samples);
    /// A float clip of `frames` frames whose samples `render` makes when first needed.
    /// Throws std::invalid_argument naming the clip for a bad layout or a negative length.
    /// A render that fails or makes another number of samples is reported and leaves the
    /// clip silent at its stated length, since it may run on the sound card's thread.
    static std::shared_ptr<AudioClip> Deferred(std::string name, int channels, int sampleRate,
                                               std::int64_t frames,
                                               std::function<std::vector<float>()> render);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    /// Samples per second per channel, Hz.
    int sampleRate() const { return sampleRate_; }
    SampleFormat format() const { return format_; }
    /// Frames (one sample per channel each).
    std::int64_t frames() const { return frames_; }
    /// Playing time at the clip's own rate, seconds.
    double length() const { return static_cast<double>(frames_) / sampleRate_; }

    /// Makes the samples of a deferred clip now (nothing for the others), so the first
    /// read does not wait for them; start-up worker threads call it.
    void Prepare() const;
    /// True once the samples exist (always, for a clip made from samples).
    bool prepared() const { return ready_.load(std::memory_order_acquire); }

    /// Sample of `channel` at `frame` as -1..1; 0 outside the clip. A mono clip answers
    /// every channel with its one sample.
    float Sample(std::int64_t frame, int channel) const;
    /// Largest absolute sample, 0..1.
    float Peak() const;
    /// Mean square level over the whole clip, for telling clips apart in tests.
    double Energy() const;

  private:
    AudioClip(std::string name, int channels, int sampleRate, SampleFormat format,
              std::int64_t frames);
    static void CheckLayout(const std::string& name, int channels, int sampleRate,
                            std::size_t sampleCount);

    std::string name_;
    int channels_ = 1;
    int sampleRate_ = 44100;
    SampleFormat format_ = SampleFormat::Float32;
    std::int64_t frames_ = 0;
    void Render() const;

    // A deferred clip fills these once, under renderOnce_; ready_ publishes them to
    // readers on other threads.
    mutable std::vector<float> floatSamples_;
    mutable std::vector<std::int16_t> intSamples_;
    mutable std::function<std::vector<float>()> render_;
    mutable std::once_flag renderOnce_;
    mutable std::atomic<bool> ready_{true};
};

}  // namespace sw
