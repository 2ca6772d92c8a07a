/*
 * Stands in for a sound card by placing the playing sources on the game clock and keeping a log of
 * events that PlayCount searches.
 */
#include "platform/audio/null_audio_backend.hpp"

#include "platform/audio/audio_output.hpp"
#include "platform/core/engine.hpp"

namespace sw {

const char* AudioEventKindName(AudioEventKind kind) {
    switch (kind) {
        case AudioEventKind::Play:
            return "Play";
        case AudioEventKind::Stop:
            return "Stop";
        case AudioEventKind::End:
            return "End";
    }
    return "?";
}

void NullAudioBackend::Pump(AudioOutput& output, double) {
    output.FollowClock(output.engine().clock().time());
}

void NullAudioBackend::Notify(const AudioEvent& event) {
    if (events_.size() >= kMaxEvents) events_.pop_front();
    events_.push_back(event);
}

int NullAudioBackend::PlayCount(const std::string& clip) const {
    int n = 0;
    // Counts only the events still kept, so starts dropped by Notify or Clear are missing from the
    // result.
    for (const auto& e : events_) n += (e.kind == AudioEventKind::Play && e.clip == clip) ? 1 : 0;
    return n;
}

}  // namespace sw
