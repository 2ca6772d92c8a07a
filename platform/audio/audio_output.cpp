/*
 * Keeps the list of playing sources and moves each one on in one of two ways: FollowClock places
 * it by the game clock, while Mix advances it by the frames it writes. A hook on the Draw phase
 * pumps the current backend, and the null backend answers by calling FollowClock. Sources enter
 * the list through Started and leave it through Stopped, and both tell the backend.
 */
#include "platform/audio/audio_output.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/null_audio_backend.hpp"
#include "platform/core/engine.hpp"

namespace sw {

AudioOutput::AudioOutput(Engine& engine)
    : engine_(engine),
      mixer_(AudioMixer::Shared(engine)),
      backend_(std::make_unique<NullAudioBackend>()) {
    // The hook looks up backend_ at each call, so a backend set later is pumped from the next Draw
    // call on.
    hook_ =
        engine_.AddFrameHook(FramePhase::Draw, [this](double dt) { backend_->Pump(*this, dt); });
}

// The engine drops its hooks before its services, so there is no hook left to remove.
AudioOutput::~AudioOutput() = default;

AudioOutput& AudioOutput::For(Engine& engine) {
    if (AudioOutput* existing = engine.Service<AudioOutput>()) return *existing;
    auto made = std::make_shared<AudioOutput>(engine);
    AudioOutput& ref = *made;
    engine.SetService<AudioOutput>(std::move(made));
    return ref;
}

void AudioOutput::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // backend_ is never left null, which lets the frame hook, Started and Stopped call it without
    // a check. Sources that are already playing are not announced to the new backend.
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

NullAudioBackend* AudioOutput::nullBackend() const {
    return dynamic_cast<NullAudioBackend*>(backend_.get());
}

void AudioOutput::SetFormat(AudioFormat format) {
    if (format.sampleRate <= 0) {
        throw std::invalid_argument("audio output: sample rate must be positive, got " +
                                    std::to_string(format.sampleRate));
    }
    if (format.channels != 1 && format.channels != 2) {
        throw std::invalid_argument("audio output: channels must be 1 or 2, got " +
                                    std::to_string(format.channels));
    }
    format_ = format;
}

void AudioOutput::Mix(float* out, int frames) {
    if (!out || frames <= 0) return;
    const auto sampleCount = static_cast<std::size_t>(frames) * format_.channels;
    std::fill(out, out + sampleCount, 0.0f);
    const float master = mixer_->globalVolume();
    // A copy: sources that run out leave the list while it is walked.
    const auto sources = playing_;
    for (const auto& ref : sources) {
        AudioSource* source = ref.Get();
        if (!source || !source->isPlaying()) continue;
        const float gain =
            std::clamp(source->volume, 0.0f, 1.0f) * mixer_->GroupGain(source->output) * master;
        MixSource(*source, out, frames, gain);
    }
    // Clamped only once all sources are summed: two at 0.8 add up to 1.6 and come out as 1.0.
    for (std::size_t i = 0; i < sampleCount; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioOutput::MixSource(AudioSource& source, float* out, int frames, float gain) {
    // The clip is a public field and can be cleared during playback. An empty clip must end here
    // too, since wrapping by a length of zero would give NaN.
    if (!source.clip || source.clip->frames() == 0) {
        Stopped(source, AudioEventKind::End);
        return;
    }
    const AudioClip& clip = *source.clip;
    const double rate = clip.sampleRate();
    const double length = static_cast<double>(clip.frames());
    // Clip frames to move per output frame: a 22050 Hz clip in 48000 Hz output moves about 0.46
    // frames, and the fraction drives the blend between neighbouring samples.
    const double step = rate / format_.sampleRate;
    const int outChannels = format_.channels;
    double pos = source.position_ * rate;
    bool ended = false;
    for (int i = 0; i < frames; ++i) {
        if (pos >= length) {
            if (!source.loop) {
                ended = true;
                break;
            }
            pos = std::fmod(pos, length);
        }
        // A silent source skips the sampling but still moves on, so it is in the right place when
        // turned up again.
        if (gain > 0.0f) {
            const auto i0 = static_cast<std::int64_t>(pos);
            const auto frac = static_cast<float>(pos - static_cast<double>(i0));
            // Between the last frame and the first of a loop, blend across the seam.
            const std::int64_t i1 = (i0 + 1 >= clip.frames() && source.loop) ? 0 : i0 + 1;
            float* frame = out + static_cast<std::size_t>(i) * outChannels;
            if (outChannels == 1 && clip.channels() == 2) {
                const float a = 0.5f * (clip.Sample(i0, 0) + clip.Sample(i0, 1));
                const float b = 0.5f * (clip.Sample(i1, 0) + clip.Sample(i1, 1));
                frame[0] += gain * (a + (b - a) * frac);
            } else {
                for (int c = 0; c < outChannels; ++c) {
                    const float a = clip.Sample(i0, c), b = clip.Sample(i1, c);
                    frame[c] += gain * (a + (b - a) * frac);
                }
            }
        }
        pos += step;
    }
    // The end is noticed only when a frame is wanted past the last one. A clip that finishes
    // exactly with the buffer is reported by the next Mix.
    if (ended) {
        source.position_ = clip.length();
        Stopped(source, AudioEventKind::End);
        return;
    }
    if (source.loop && pos >= length) pos = std::fmod(pos, length);
    source.position_ = pos / rate;
}

void AudioOutput::FollowClock(double now) {
    const auto sources = playing_;
    for (const auto& ref : sources) {
        AudioSource* source = ref.Get();
        if (!source || !source->isPlaying()) continue;
        const double length = source->clip ? source->clip->length() : 0.0;
        const double elapsed = now - source->startedAt_;
        // The tolerance lets a clip end on the frame that reaches its length even when rounding
        // leaves elapsed a hair short. A missing or empty clip ends at once, which also keeps zero
        // out of the fmod below.
        if (length <= 0.0 || (!source->loop && elapsed >= length - GameClock::kEpsilon)) {
            source->position_ = length;
            Stopped(*source, AudioEventKind::End);
            continue;
        }
        if (source->loop) {
            // Keep the start within the current cycle, so switching looping off lets the
            // clip play to the end of this cycle rather than stop at once.
            source->position_ = std::fmod(std::max(0.0, elapsed), length);
            // For a 2 s clip started at 5 s, now = 10 gives a position of 1 s and moves the start
            // to 9 s.
            source->startedAt_ = now - source->position_;
        } else {
            source->position_ = std::max(0.0, elapsed);
        }
    }
    std::erase_if(playing_, [](const Ref<AudioSource>& r) { return !r; });
}

std::vector<AudioSource*> AudioOutput::Playing() const {
    std::vector<AudioSource*> out;
    for (const auto& ref : playing_) {
        if (AudioSource* s = ref.Get(); s && s->isPlaying()) out.push_back(s);
    }
    return out;
}

Json AudioOutput::Describe() const {
    Json out = mixer_->Describe();
    out["format"] = {{"sampleRate", format_.sampleRate}, {"channels", format_.channels}};
    Json playing = Json::array();
    for (AudioSource* s : Playing()) {
        playing.push_back({{"source", Engine::PathOf(s->gameObject())},
                           {"clip", s->clip ? s->clip->name() : ""},
                           {"volume", s->volume},
                           {"loop", s->loop},
                           {"group", s->output},
                           {"time", s->time()}});
    }
    out["playing"] = playing;
    return out;
}

void AudioOutput::Started(AudioSource& source) {
    const bool listed = std::any_of(playing_.begin(), playing_.end(),
                                    [&](const Ref<AudioSource>& r) { return r == &source; });
    // A restart while playing keeps its place in the list and is not added twice, yet the backend
    // still gets a new Play event.
    if (!listed) playing_.emplace_back(&source);
    backend_->Notify(EventOf(source, AudioEventKind::Play));
}

void AudioOutput::Stopped(AudioSource& source, AudioEventKind why) {
    // Cleared before the backend is told, so a backend that looks at the source sees it stopped,
    // and a later Stop on it returns early.
    source.playing_ = false;
    std::erase_if(playing_, [&](const Ref<AudioSource>& r) { return !r || r == &source; });
    backend_->Notify(EventOf(source, why));
}

AudioEvent AudioOutput::EventOf(const AudioSource& source, AudioEventKind kind) const {
    return AudioEvent{kind,
                      engine_.clock().time(),
                      Engine::PathOf(source.gameObject()),
                      source.clip ? source.clip->name() : "",
                      source.volume,
                      source.loop,
                      source.output};
}

}  // namespace sw
