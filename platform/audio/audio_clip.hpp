#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sw {

/// How a clip keeps its samples in memory.
enum class SampleFormat {
    Float32,  ///< -1..1
    Int16,    ///< -32768..32767, read as -1..1
};

/// A named piece of PCM audio: mono or stereo, interleaved, at its own sample rate. Clips
/// are immutable once made, so sources and the mixer share them freely.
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

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    /// Samples per second per channel, Hz.
    int sampleRate() const { return sampleRate_; }
    SampleFormat format() const { return format_; }
    /// Frames (one sample per channel each).
    std::int64_t frames() const { return frames_; }
    /// Playing time at the clip's own rate, seconds.
    double length() const { return static_cast<double>(frames_) / sampleRate_; }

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
    std::vector<float> floatSamples_;
    std::vector<std::int16_t> intSamples_;
};

}  // namespace sw
