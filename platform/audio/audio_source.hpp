#pragma once

#include <memory>
#include <string>

#include "platform/core/component.hpp"

namespace sw {

class AudioClip;
class AudioOutput;

/// Plays one clip at a time through an output group of the mixer. The public fields are
/// what scene data fills; playback state is the output's business.
class AudioSource : public Component {
  public:
    std::shared_ptr<AudioClip> clip;  ///< what plays; a source without a clip plays nothing
    float volume = 1.0f;              ///< 0..1 (mixed clamped to that range)
    bool loop = false;                ///< start the clip again when it runs out
    bool playOnCreate = false;        ///< plays each time it is switched on, first on creation
    std::string output;               ///< mixer output group; "" goes straight to the output

    /// Starts the clip from its beginning (again, when it is already playing). Does nothing
    /// without a clip; warns when the source is switched off.
    void Play();
    /// Stops playback; the next Play starts from the beginning.
    void Stop();
    /// True from Play until Stop, until it is switched off, or until a clip that does not
    /// loop has run out.
    bool isPlaying() const { return playing_; }
    /// Seconds into the clip.
    double time() const { return playing_ ? position_ : 0.0; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class AudioOutput;

    bool playing_ = false;
    double startedAt_ = 0.0;  // game time of the start, seconds (null backend)
    double position_ = 0.0;   // seconds into the clip
};

}  // namespace sw
