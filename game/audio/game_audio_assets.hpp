#pragma once

#include <memory>
#include <string>
#include <vector>

namespace sw {
class AudioClip;
class AudioMixer;
class Engine;
}  // namespace sw

namespace sw::game {

/// The game's sound resources: the mixer layout (exposed parameters "Sounds", "CarSounds"
/// and "Music", each with the output group of the same name, known to scene data as
/// "TotalGameAudioController") and every clip the game or its scene data names, made by the
/// synthesizer from GameClipRecipes because the game ships no recorded audio.
class GameAudioAssets {
  public:
    // Clip names.
    static constexpr const char* kInGameBG = "In Game BG";
    static constexpr const char* kInGameBG02 = "In Game BG 02";
    // The third to fifth worlds' own songs; their scenes play them under kInGameBG02.
    static constexpr const char* kInGameBGSnow = "In Game BG Snow";
    static constexpr const char* kInGameBGSciFi = "In Game BG SciFi";
    static constexpr const char* kInGameBGVolcano = "In Game BG Volcano";
    static constexpr const char* kMenuBG = "Menu BG";
    static constexpr const char* kUpgradeBG = "Upgrade BG";
    static constexpr const char* kPlayAreaBG = "Play Area BG";
    static constexpr const char* kButtonClick = "Button Click";
    static constexpr const char* kLevelFinished = "Level Finished";
    static constexpr const char* kLevelFailed = "Level Failed";
    static constexpr const char* kCoinPickup = "Coin Pickup";
    static constexpr const char* kEngineHum = "Engine Hum";
    static constexpr const char* kPunch1 = "Punch 1";
    static constexpr const char* kPunch2 = "Punch 2";
    static constexpr const char* kKick1 = "Kick 1";
    static constexpr const char* kKick2 = "Kick 2";
    static constexpr const char* kPlayerDie = "Player Die";
    static constexpr const char* kSpecialPunch = "Special Punch";
    /// The mixer's name in scene data.
    static constexpr const char* kMixerName = "TotalGameAudioController";

    /// Sets the engine up for the game's audio once: the mixer layout, the mixer as a
    /// resource, and a loader that makes any catalogue clip when it is first asked for.
    /// Cheap after the first call; every audio manager calls it, so a scene runs on its own.
    static void Register(Engine& engine);
    /// Register, then starts making every catalogue clip, samples and all, on worker threads
    /// (start-up): it returns at once, and a clip asked for before it is finished is waited
    /// for. Without it, a clip's samples are synthesized the first time they are read.
    static void Install(Engine& engine);
    /// The engine's mixer with the game's layout.
    static std::shared_ptr<AudioMixer> Mixer(Engine& engine);

    /// Every clip name of the catalogue.
    static std::vector<std::string> ClipNames();
    /// Makes catalogue clip `name` with its length known and its samples still to be
    /// synthesized; null when the catalogue has no such clip.
    static std::shared_ptr<AudioClip> Make(const std::string& name);
};

}  // namespace sw::game
