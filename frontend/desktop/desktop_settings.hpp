#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sw {

class Engine;
using Json = nlohmann::json;

/// What a desktop player sets for themselves: keys, steering, the chase view, volumes, the
/// window and the picture quality. Kept in `settings.json` in the data directory, written
/// whole (to a temporary file, then renamed over the old one) each time a value changes,
/// so a crash never leaves half a file. Every value is checked on reading and on setting;
/// errors name the file, the setting and the value.
struct DesktopSettings {
    /// The driving actions keys can be bound to, in the order they are listed.
    static const std::vector<std::string>& Actions();

    /// Extra keys per action ("gas" → "I"), by SDL key name; the arrows, WASD, Space, Shift,
    /// P and Escape always work as well.
    std::map<std::string, std::string> keys;
    float steeringSensitivity = 1.0f;  ///< 0.25..3, multiplies keyboard and stick steering
    float deadZone = 0.15f;            ///< 0..0.9 of the stick's travel
    std::string camera = "near";       ///< "near" (the game's view), "far" or "high"
    float masterVolume = 1.0f;         ///< 0..1
    float musicVolume = 1.0f;          ///< 0..1
    float soundVolume = 1.0f;          ///< 0..1 (effects and engines)
    std::string window = "window";     ///< "window" or "fullscreen" (borderless, desktop-sized)
    int quality = -1;                  ///< a quality level, or -1 for the game's own choice

    /// The settings file in a data directory.
    static std::string PathIn(const std::string& dataDir);
    /// Reads `path`; the defaults when it does not exist. Throws std::runtime_error naming
    /// the file, the setting and the value when something in it is wrong.
    static DesktopSettings Load(const std::string& path);
    /// Writes every setting to `path` at once; throws std::runtime_error when it cannot.
    void Save(const std::string& path) const;

    /// Sets `name` ("steeringSensitivity", "keys.gas", ...) from text; throws
    /// std::invalid_argument naming the setting, the value and what is allowed.
    void Set(const std::string& name, const std::string& value);
    /// Every setting as "name=value" lines, in a fixed order.
    std::vector<std::string> List() const;
    Json ToJson() const;

    /// Puts the settings into effect on a running game (steering, dead zone, view,
    /// volumes, quality); keys and the window are the front end's (see DesktopInput).
    void Apply(Engine& engine) const;
};

}  // namespace sw
