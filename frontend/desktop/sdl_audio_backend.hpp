#pragma once

#include <memory>
#include <vector>

#include "frontend/desktop/engine_hum.hpp"
#include "platform/audio/audio_backend.hpp"

namespace sw {

/// Plays the engine's mix, and the player's car's engine hum over it, on the sound card. Mixing
/// stays on the main thread: each frame tops SDL's queue up to a short lead, so sources never
/// change under the sound thread.
class SdlAudioBackend : public AudioBackend {
  public:
    /// Lead kept queued ahead of the sound card, seconds: long enough to ride out a slow
    /// frame, short enough that a crash sound lands with its crash.
    static constexpr double kLeadSeconds = 0.08;

    /// Opens the default output device; null (with a logged warning) when there is none.
    static std::unique_ptr<SdlAudioBackend> Open();
    ~SdlAudioBackend() override;

    void Pump(AudioOutput& output, double frameSeconds) override;
    int sampleRate() const { return rate_; }
    int channels() const { return channels_; }
    /// Pauses and resumes the device (focus loss).
    void Pause(bool paused);

  private:
    SdlAudioBackend(unsigned device, int rate, int channels);

    unsigned device_;
    int rate_;
    int channels_;
    bool formatSet_ = false;
    std::vector<float> buffer_;
    EngineHum hum_;
};

}  // namespace sw
