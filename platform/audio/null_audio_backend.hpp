#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "platform/audio/audio_backend.hpp"

namespace sw {

/// A backend with no sound card: playback follows the game clock (a clip of 2 s played at
/// t = 5 s ends at t = 7 s, time scale 0 holds it) and every start, stop and end is kept,
/// oldest first, for tests and dumps.
class NullAudioBackend : public AudioBackend {
  public:
    /// Events kept; older ones are dropped so long runs do not grow without bound.
    static constexpr std::size_t kMaxEvents = 4096;

    /// Moves every playing source to its place on the game clock.
    void Pump(AudioOutput& output, double frameSeconds) override;
    void Notify(const AudioEvent& event) override;

    const std::deque<AudioEvent>& events() const { return events_; }
    void Clear() { events_.clear(); }
    /// How many times clip `clip` was started.
    int PlayCount(const std::string& clip) const;

  private:
    std::deque<AudioEvent> events_;
};

}  // namespace sw
