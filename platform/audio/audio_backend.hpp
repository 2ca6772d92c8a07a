#pragma once

#include <string>

namespace sw {

class AudioOutput;

/// What happened to a source, as a backend hears of it.
enum class AudioEventKind {
    Play,  ///< started (or restarted) from the beginning of its clip
    Stop,  ///< stopped by a call, by being switched off or by being removed
    End,   ///< a clip that does not loop ran out
};

/// One start, stop or end of a source, with what it played.
struct AudioEvent {
    AudioEventKind kind = AudioEventKind::Play;
    double time = 0.0;    ///< game time, seconds
    std::string source;   ///< scene path of the source's object
    std::string clip;     ///< clip name ("" for none)
    float volume = 1.0f;  ///< source volume at the moment, 0..1
    bool loop = false;
    std::string group;  ///< output group
};

/// Where mixed sound goes. A backend either keeps time itself (the null backend follows
/// the game clock) or pulls samples through AudioOutput::Mix (a sound card), which moves
/// playback on by what it took.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    /// Once a frame, after drawing, with the frame's game time in seconds.
    virtual void Pump(AudioOutput& output, double frameSeconds) = 0;
    /// A source started, was stopped or ran out.
    virtual void Notify(const AudioEvent& event) { (void)event; }
};

/// "Play", "Stop" or "End".
const char* AudioEventKindName(AudioEventKind kind);

}  // namespace sw
