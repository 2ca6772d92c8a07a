#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_backend.hpp"
#include "platform/core/field_traits.hpp"
#include "platform/core/frame_hook_handle.hpp"
#include "platform/core/ref.hpp"

namespace sw {

class AudioMixer;
class AudioSource;
class Engine;
class NullAudioBackend;

/// The layout of mixed output.
struct AudioFormat {
    int sampleRate = 48000;  ///< Hz
    int channels = 2;        ///< 1 or 2, interleaved
};

/// The engine's sound output: the sources that are playing, the backend that takes the
/// sound (the null backend until a front end installs a sound card) and the mixing of
/// sources through their groups and the global volume into interleaved float frames.
class AudioOutput {
  public:
    explicit AudioOutput(Engine& engine);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    /// The engine's output, made and hooked into the frame's drawing phase on first use.
    static AudioOutput& For(Engine& engine);

    Engine& engine() const { return engine_; }
    AudioMixer& mixer() const { return *mixer_; }

    /// Replaces the backend; null puts the null backend back.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() const { return *backend_; }
    /// The installed backend when it is the null one, else null.
    NullAudioBackend* nullBackend() const;

    /// Sets the rate (Hz) and channel count (1 or 2) that Mix writes. Throws
    /// std::invalid_argument naming the bad value.
    void SetFormat(AudioFormat format);
    const AudioFormat& format() const { return format_; }

    /// Writes `frames` interleaved frames of format() into `out` (overwriting it): every
    /// playing source at volume × group gain × global volume, clamped to −1..1. Moves each
    /// source on by frames / sampleRate seconds; a clip that does not loop ends there.
    void Mix(float* out, int frames);
    /// Puts every playing source where the game clock says, `now` seconds of game time; a
    /// clip that does not loop ends once its length has passed since it was started.
    void FollowClock(double now);

    /// Sources that are playing, in the order they started.
    std::vector<AudioSource*> Playing() const;
    /// Format, mixer state and the playing sources as JSON, for tests and dumps.
    Json Describe() const;

    // Used by AudioSource.
    void Started(AudioSource& source);
    void Stopped(AudioSource& source, AudioEventKind why);

  private:
    AudioEvent EventOf(const AudioSource& source, AudioEventKind kind) const;
    void MixSource(AudioSource& source, float* out, int frames, float gain);

    Engine& engine_;
    std::shared_ptr<AudioMixer> mixer_;
    std::unique_ptr<AudioBackend> backend_;
    AudioFormat format_;
    std::vector<Ref<AudioSource>> playing_;
    // Last, so it goes first: a replaced output stops pumping before its backend goes.
    FrameHookHandle hook_;
};

}  // namespace sw
