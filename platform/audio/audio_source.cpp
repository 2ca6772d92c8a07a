#include "platform/audio/audio_source.hpp"

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_fields.hpp"
#include "platform/audio/audio_output.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"

namespace sw {

SW_REGISTER_COMPONENT(AudioSource) {
    t.Field("clip", &AudioSource::clip);
    t.Field("volume", &AudioSource::volume);
    t.Field("loop", &AudioSource::loop);
    t.Field("playOnCreate", &AudioSource::playOnCreate);
    t.Field("output", &AudioSource::output);
}

void AudioSource::Play() {
    if (!clip) return;
    // Checked on the object rather than on the live flag, so a manager can start its
    // sources from its own creation hook before theirs has run.
    if (!enabled() || !gameObject().activeInHierarchy() || destroyRequested()) {
        Log::Warning("audio source on \"" + Engine::PathOf(gameObject()) +
                     "\" is switched off and cannot play \"" + clip->name() + "\"");
        return;
    }
    playing_ = true;
    startedAt_ = engine().clock().time();
    position_ = 0.0;
    AudioOutput::For(engine()).Started(*this);
}

void AudioSource::Stop() {
    if (!playing_) return;
    AudioOutput::For(engine()).Stopped(*this, AudioEventKind::Stop);
    position_ = 0.0;
}

void AudioSource::OnEnable() {
    if (playOnCreate) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace sw
