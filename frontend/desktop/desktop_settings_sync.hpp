#pragma once

#include <memory>
#include <string>

#include "frontend/desktop/desktop_settings.hpp"
#include "platform/prefs/pref_store.hpp"

namespace sw {

/// Keeps the menu's sound, music, graphics and chase view choices and the player's
/// settings.json in step, both ways. At start the file's values become the game's stored
/// choices (or, with no file yet, the stored choices fill the file's values). After that, whatever
/// the menu stores is written back to the file at once: sound or music off is a volume of 0 (the
/// volume before is remembered for switching back on), the graphics quality is the file's
/// quality level and the chase view its camera.
class DesktopSettingsSync {
  public:
    /// `settings` (loaded from `path`) outlives this. `fileExisted` says whether it was read
    /// from a file or is the defaults.
    DesktopSettingsSync(Engine& engine, DesktopSettings& settings, std::string path,
                        bool fileExisted);
    ~DesktopSettingsSync();
    DesktopSettingsSync(const DesktopSettingsSync&) = delete;
    DesktopSettingsSync& operator=(const DesktopSettingsSync&) = delete;

    /// "High", "Medium", "Low" for levels 3, 2, 1; empty for the game's own choice.
    static std::string QualityName(int level);
    /// The level of a stored quality name; -1 for any other text.
    static int QualityLevel(const std::string& name);

  private:
    void Heard(const std::string& key, const PrefValue& value);
    /// Switches one volume on or off; true when it changed.
    static bool Switch(float& volume, float& before, bool on);
    void Save();

    Engine& engine_;
    std::shared_ptr<PrefStore> store_;  ///< the player's store, kept while a replay has its own
    DesktopSettings& settings_;
    std::string path_;
    float soundBefore_ = 1.0f;
    float musicBefore_ = 1.0f;
    int listener_ = 0;
};

}  // namespace sw
