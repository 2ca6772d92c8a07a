/*
 * Keeps an SDL output device fed through its queue instead of a callback. Open starts the device
 * and hands the rate and channel count it got to the object. Pump passes that format to the output
 * once, measures what is still queued and mixes just enough to restore the lead, laying the hum
 * over the mix in the same buffer.
 */
#include "frontend/desktop/sdl_audio_backend.hpp"

#include <SDL.h>

#include <algorithm>

#include "game/audio/game_audio_assets.hpp"
#include "platform/audio/audio_output.hpp"
#include "platform/core/log.hpp"

namespace sw {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("desktop: no sound (SDL audio does not start: ") + SDL_GetError() +
                     ")");
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = nullptr;  // queued from the main thread
    SDL_AudioSpec have{};
    // Only the rate may differ from the request; SDL converts sample format and channel count
    // itself, so queued float samples stay valid.
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        Log::Warning(std::string("desktop: no sound (no output device: ") + SDL_GetError() + ")");
        return nullptr;
    }
    // SDL opens devices paused, so without this the queue would fill and never play.
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(device, have.freq, have.channels));
}

SdlAudioBackend::SdlAudioBackend(unsigned device, int rate, int channels)
    : device_(device),
      rate_(rate),
      channels_(std::clamp(channels, 1, 2)),
      hum_(game::GameAudioAssets::Make(game::GameAudioAssets::kEngineHum)) {}

SdlAudioBackend::~SdlAudioBackend() {
    SDL_CloseAudioDevice(device_);
}

void SdlAudioBackend::Pause(bool paused) {
    SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudioBackend::Pump(AudioOutput& output, double) {
    if (!formatSet_) {
        output.SetFormat(AudioFormat{.sampleRate = rate_, .channels = channels_});
        formatSet_ = true;
    }
    // Comes before the early return, so the hum is updated even on frames that mix nothing.
    hum_.Follow(output.engine(), output.mixer());
    const int frameBytes = static_cast<int>(sizeof(float)) * channels_;
    const int queued = static_cast<int>(SDL_GetQueuedAudioSize(device_)) / frameBytes;
    const int lead = static_cast<int>(rate_ * kLeadSeconds);
    // At 48000 Hz the lead is 3840 frames; with 8000 bytes queued in stereo, 1000 frames of 8
    // bytes, 2840 are mixed.
    const int frames = lead - queued;
    if (frames <= 0) return;
    buffer_.resize(static_cast<size_t>(frames) * channels_);
    output.Mix(buffer_.data(), frames);
    hum_.MixInto(buffer_.data(), frames, rate_, channels_);
    if (SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(frames * frameBytes)) != 0) {
        Log::Warning(std::string("desktop: sound queue refused ") + std::to_string(frames) +
                     " frames: " + SDL_GetError());
    }
}

}  // namespace sw
