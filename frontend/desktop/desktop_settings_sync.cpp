/*
 * Settles at construction whether settings.json or the menu's stored choices win, then follows the
 * store for as long as the object lives. Each store set arrives in Heard, which turns the key and
 * text into a field of the shared settings, sends the volumes to the mixer and saves the file, but
 * only when the field really changed. The constructor does its own store writes before it
 * registers the listener, so they do not come back through Heard.
 */
#include "frontend/desktop/desktop_settings_sync.hpp"

#include <algorithm>

#include "game/menus/menu_ui_manager.hpp"
#include "game/state/static_variables.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/vehicle/follow_camera.hpp"

namespace sw {
namespace {

using SV = game::StaticVariables;

// These texts are stored and compared letter for letter. The spelling is uneven ("SoundOn" but
// "SoundsOff"), so neither can be derived from the other.
const char* kSoundOn = "SoundOn";
const char* kSoundOff = "SoundsOff";
const char* kMusicOn = "MusicOn";
const char* kMusicOff = "MusicOff";

// Guards the camera setting on both ways in, at start and in Heard, so that only a name the follow
// camera has a preset for gets into it.
bool IsView(const std::string& name) {
    const std::vector<std::string>& names = FollowCameraPreset::Names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Stores only a change, so the file's values do not show up as the game's own sets.
void StoreIfDifferent(PrefStore& store, const std::string& key, const std::string& value) {
    if (!store.HasKey(key) || store.GetString(key) != value) store.SetString(key, value);
}

}  // namespace

// Levels outside 1 to 3 give an empty name, which the constructor takes as a reason to store
// nothing.
std::string DesktopSettingsSync::QualityName(int level) {
    switch (level) {
        case 3:
            return "High";
        case 2:
            return "Medium";
        case 1:
            return "Low";
        default:
            return {};
    }
}

// The match is exact, capitals included. The -1 fits the settings' own value for the game's
// choice, so Heard can assign the result directly.
int DesktopSettingsSync::QualityLevel(const std::string& name) {
    if (name == "High") return 3;
    if (name == "Medium") return 2;
    if (name == "Low") return 1;
    return -1;
}

DesktopSettingsSync::DesktopSettingsSync(Engine& engine, DesktopSettings& settings,
                                         std::string path, bool fileExisted)
    : engine_(engine), store_(engine.sharedPrefs()), settings_(settings), path_(std::move(path)) {
    // A file that was saved muted holds no level to return to. The remembered volume then stays at
    // 1.0, so switching sound on goes to full volume.
    if (settings_.soundVolume > 0.0f) soundBefore_ = settings_.soundVolume;
    if (settings_.musicVolume > 0.0f) musicBefore_ = settings_.musicVolume;
    const std::string& graphicsKey = game::MenuUIManager::kGraphicsKey;
    const std::string& cameraKey = game::MenuUIManager::kCameraKey;
    if (fileExisted) {
        StoreIfDifferent(*store_, SV::_Sounds, settings_.soundVolume > 0.0f ? kSoundOn : kSoundOff);
        StoreIfDifferent(*store_, SV::_Music, settings_.musicVolume > 0.0f ? kMusicOn : kMusicOff);
        // The game's own choice leaves whatever the menu stored.
        if (const std::string name = QualityName(settings_.quality); !name.empty())
            StoreIfDifferent(*store_, graphicsKey, name);
        StoreIfDifferent(*store_, cameraKey, settings_.camera);
    } else {
        // A first start with this front end: the menu's earlier choices are the player's.
        if (store_->GetString(SV::_Sounds, kSoundOn) != kSoundOn) settings_.soundVolume = 0.0f;
        // The fallback makes a key that was never stored count as on, which leaves the volume
        // alone; any stored text other than the on value mutes it.
        if (store_->GetString(SV::_Music, kMusicOn) != kMusicOn) settings_.musicVolume = 0.0f;
        // Missing or unknown text gives -1 and is passed over, so the quality keeps the value it
        // came with.
        if (const int level = QualityLevel(store_->GetString(graphicsKey)); level > 0)
            settings_.quality = level;
        if (const std::string view = store_->GetString(cameraKey); IsView(view))
            settings_.camera = view;
        settings_.Apply(engine_);
    }
    listener_ = store_->AddSetListener(
        [this](const std::string& key, const PrefValue& value) { Heard(key, value); });
}

DesktopSettingsSync::~DesktopSettingsSync() {
    // The callback captures this, and the shared store can live on after this object, so the
    // listener has to go first.
    store_->RemoveSetListener(listener_);
}

// A repeated "off" returns early, which keeps the remembered level from being replaced by 0. From
// 0.4, off leaves volume 0 and before 0.4, a second off changes nothing, and on brings back 0.4.
bool DesktopSettingsSync::Switch(float& volume, float& before, bool on) {
    if (on == (volume > 0.0f)) return false;
    if (on) {
        volume = before;
    } else {
        before = volume;
        volume = 0.0f;
    }
    return true;
}

void DesktopSettingsSync::Heard(const std::string& key, const PrefValue& value) {
    // The store also holds other types of value; the choices followed here are all text.
    const std::string* text = std::get_if<std::string>(&value);
    if (!text) return;
    bool changed = false;
    if (key == SV::_Sounds) {
        // Only "SoundOn" is on, as the menu reads it.
        changed = Switch(settings_.soundVolume, soundBefore_, *text == kSoundOn);
    } else if (key == SV::_Music) {
        changed = Switch(settings_.musicVolume, musicBefore_, *text == kMusicOn);
    } else if (key == game::MenuUIManager::kGraphicsKey) {
        const int level = QualityLevel(*text);
        changed = level != settings_.quality;
        settings_.quality = level;
    } else if (key == game::MenuUIManager::kCameraKey) {
        // The menu has put the view into effect; the file only has to remember it. A name
        // the file could not hold again is left out of it.
        if (!IsView(*text)) return;
        changed = *text != settings_.camera;
        settings_.camera = *text;
    } else {
        return;
    }
    if (!changed) return;
    // A quality or view change passes here too and just sends the current volumes again. The one
    // sound setting drives both the effects and the car group.
    AudioMixer& mixer = AudioMixer::For(engine_);
    mixer.SetPlayerVolume("Music", settings_.musicVolume);
    mixer.SetPlayerVolume("Sounds", settings_.soundVolume);
    mixer.SetPlayerVolume("CarSounds", settings_.soundVolume);
    Save();
}

// Runs inside the store's listener call, so a failed write is logged rather than thrown into
// whatever code set the preference. The new values stay in memory, and the next change writes them
// all again.
void DesktopSettingsSync::Save() {
    try {
        settings_.Save(path_);
    } catch (const std::exception& e) {
        Log::Warning(std::string("desktop: ") + e.what());
    }
}

}  // namespace sw
