#include "game/audio/game_audio_assets.hpp"

#include <future>
#include <map>
#include <utility>

#include "game/audio/game_clip_recipes.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"

namespace sw::game {
namespace {

// Clips being made on worker threads, by name. Kept per engine; the loader takes a clip
// from here (waiting for it if need be) before it would make one itself.
struct PendingClips {
    std::map<std::string, std::shared_future<std::shared_ptr<AudioClip>>> byName;
    std::future<void> effectsDone;  // the thread that makes the effects, joined on removal
};

// Recipes only describe a clip; its samples are made on first read. A window hears its
// clips soon and must not stall the sound card for them, so start-up makes them here.
std::shared_ptr<AudioClip> MakeReady(const std::string& name) {
    auto clip = GameAudioAssets::Make(name);
    if (clip) clip->Prepare();
    return clip;
}

}  // namespace

std::vector<std::string> GameAudioAssets::ClipNames() {
    std::vector<std::string> names;
    for (const auto& entry : GameClipRecipes::All()) names.push_back(entry.name);
    return names;
}

std::shared_ptr<AudioClip> GameAudioAssets::Make(const std::string& name) {
    for (const auto& recipe : GameClipRecipes::All()) {
        if (recipe.name == name) return recipe.make(name);
    }
    return nullptr;
}

std::shared_ptr<AudioMixer> GameAudioAssets::Mixer(Engine& engine) {
    std::shared_ptr<AudioMixer> mixer = AudioMixer::Shared(engine);
    for (const char* name : {"Sounds", "CarSounds", "Music"}) {
        if (mixer->HasGroup(name)) continue;
        mixer->ExposeParameter(name, 0.0f);
        mixer->AddGroup(name, name);
    }
    if (mixer->name().empty()) mixer->name(kMixerName);
    return mixer;
}

void GameAudioAssets::Register(Engine& engine) {
    if (engine.Service<PendingClips>()) return;
    auto pending = std::make_shared<PendingClips>();
    engine.SetService(pending);
    engine.resources().Add<AudioMixer>(kMixerName, Mixer(engine));
    // The loader holds the pending list weakly: the engine owns it, and the loader lives in
    // the same engine.
    std::weak_ptr<PendingClips> weak = pending;
    engine.resources().SetLoader<AudioClip>(
        [weak](const std::string& name) -> std::shared_ptr<AudioClip> {
            if (auto list = weak.lock()) {
                if (auto it = list->byName.find(name); it != list->byName.end()) {
                    auto made = it->second;
                    list->byName.erase(it);
                    try {
                        return made.get();
                    } catch (const std::exception& e) {
                        Log::Error("audio: clip \"" + name + "\" could not be made: " + e.what());
                        return nullptr;
                    }
                }
            }
            return GameAudioAssets::Make(name);
        });
}

void GameAudioAssets::Install(Engine& engine) {
    Register(engine);
    auto* pending = engine.Service<PendingClips>();
    // Songs take a few milliseconds each, so they are made on worker threads while the boot
    // scene runs; the effects together cost less than one song and share one thread. The
    // synthesizer only reads its definitions, so nothing is shared with the main thread
    // until a finished clip is handed over through its future.
    std::vector<std::string> effects;
    for (const auto& recipe : GameClipRecipes::All()) {
        const std::string& name = recipe.name;
        if (engine.resources().Has<AudioClip>(name) || pending->byName.count(name)) continue;
        if (recipe.song) {
            pending->byName[name] = std::async(std::launch::async, MakeReady, name).share();
        } else {
            effects.push_back(name);
        }
    }
    if (effects.empty()) return;
    auto promises =
        std::make_shared<std::vector<std::promise<std::shared_ptr<AudioClip>>>>(effects.size());
    for (std::size_t i = 0; i < effects.size(); ++i)
        pending->byName[effects[i]] = (*promises)[i].get_future().share();
    pending->effectsDone = std::async(std::launch::async, [effects, promises] {
        for (std::size_t i = 0; i < effects.size(); ++i) {
            try {
                (*promises)[i].set_value(MakeReady(effects[i]));
            } catch (...) {
                (*promises)[i].set_exception(std::current_exception());
            }
        }
    });
}

}  // namespace sw::game
