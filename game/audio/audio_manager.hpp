#pragma once

#include <memory>

#include "platform/audio/audio_source.hpp"
#include "platform/core/component.hpp"

namespace sw {
class AudioClip;
}

namespace sw::game {

/// The gameplay scene's music and its level-finished and level-failed jingles, all on one
/// audio source: the world's theme starts with the scene, and a jingle replaces it.
class AudioManager : public Component {
  public:
    static AudioManager* instance;

    int WorldNumber = 1;
    Ref<AudioSource> GameSounds;
    std::shared_ptr<AudioClip> LevelFailAudio;
    std::shared_ptr<AudioClip> LevelFinishedSucessAudio;
    std::shared_ptr<AudioClip> themeAudio;  ///< the world's music, loaded at the start

    void LevelFailed();
    void LevelFInishedSucess();

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

  private:
    void PlayJingle(const std::shared_ptr<AudioClip>& jingle);
};

}  // namespace sw::game
