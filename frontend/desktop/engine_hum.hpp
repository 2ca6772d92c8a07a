#pragma once

#include <memory>

namespace sw {

class AudioClip;
class AudioMixer;
class Engine;

/// How the engine sounds at a speed: the hum's playback rate and loudness.
struct HumLevel {
    float pitch = 1.0f;   ///< playback rate of the hum, 1 = as recorded
    float volume = 0.0f;  ///< 0..1 before the mixer's gains
};

/// The hum of a car moving at `speed` m/s (either way) with `throttle` −1..1 pressed: it
/// idles low and quiet, and rises in pitch and loudness with speed, a little more when
/// driven hard.
HumLevel HumFor(float speed, float throttle);

/// The player's car's engine, heard through the front end's sound output: the game's hum
/// clip looped at a rate and loudness that follow the vehicle's speed, through the car
/// sounds' volume and the global volume. It reads the game (speed, throttle, time scale,
/// mixer levels) and plays nothing into it; silent while no car drives or time stands.
class EngineHum {
  public:
    /// Plays `clip` (mono or stereo, looping); null synthesises a hum of its own.
    explicit EngineHum(std::shared_ptr<AudioClip> clip);
    ~EngineHum();

    /// Takes this frame's car state from `engine`, and the levels from its `mixer`.
    void Follow(Engine& engine, const AudioMixer& mixer);
    /// Adds `frames` interleaved frames of the hum at `sampleRate` Hz into `out`.
    void MixInto(float* out, int frames, int sampleRate, int channels);

    const HumLevel& target() const { return target_; }

  private:
    float Sample();

    std::shared_ptr<AudioClip> clip_;
    HumLevel target_;
    HumLevel current_;
    double position_ = 0.0;  // frames into the clip, or cycles of the synthesised hum
    int rate_ = 48000;
};

}  // namespace sw
