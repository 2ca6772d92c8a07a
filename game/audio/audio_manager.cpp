#include "game/audio/audio_manager.hpp"

#include "game/audio/game_audio_assets.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_fields.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/tween/messages.hpp"

namespace sw::game {

AudioManager* AudioManager::instance = nullptr;

SW_REGISTER_COMPONENT(AudioManager) {
    t.Field("WorldNumber", &AudioManager::WorldNumber)
        .Field("GameSounds", &AudioManager::GameSounds)
        .Field("LevelFailAudio", &AudioManager::LevelFailAudio)
        .Field("LevelFinishedSucessAudio", &AudioManager::LevelFinishedSucessAudio)
        .Field("themeAudio", &AudioManager::themeAudio);
    RegisterMessage("LevelFailed", &AudioManager::LevelFailed);
    RegisterMessage("LevelFInishedSucess", &AudioManager::LevelFInishedSucess);
}

void AudioManager::OnCreate() {
    GameAudioAssets::Register(engine());
}

void AudioManager::OnStart() {
    if (instance && instance != this) {
        // A second copy leaves the first one's music alone.
        engine().Destroy(this);
        return;
    }
    instance = this;

    // World 1 has its own theme; every other world shares the second one.
    themeAudio = engine().resources().Get<AudioClip>(
        WorldNumber == 1 ? GameAudioAssets::kInGameBG : GameAudioAssets::kInGameBG02);
    AudioSource* source = GameSounds.Get();
    if (!source) return;
    // A missing resource leaves the source without a clip, and Play then does nothing.
    source->clip = themeAudio;
    source->Play();
}

void AudioManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AudioManager::LevelFailed() {
    PlayJingle(LevelFailAudio);
}

void AudioManager::LevelFInishedSucess() {
    PlayJingle(LevelFinishedSucessAudio);
}

void AudioManager::PlayJingle(const std::shared_ptr<AudioClip>& jingle) {
    AudioSource* source = GameSounds.Get();
    if (!source) return;
    source->Stop();
    source->loop = false;
    source->clip = jingle;
    source->Play();
}

}  // namespace sw::game
