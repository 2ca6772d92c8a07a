/*
 * Holds the player's desktop settings and moves them between text, JSON and the engine. Load turns
 * each JSON value into text and passes it to Set, so a hand-edited file meets the same checks as a
 * value set by name. Set reports a bad value as std::invalid_argument naming the setting, and Load
 * rethrows that as std::runtime_error with the path in front. Apply copies the driving, camera,
 * volume and quality values into the engine's own objects; it does not touch the key bindings or
 * the window mode.
 */
#include "frontend/desktop/desktop_settings.hpp"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/audio/audio_mixer.hpp"
#include "platform/input/driving_input.hpp"
#include "platform/render/quality_settings.hpp"
#include "platform/vehicle/follow_camera.hpp"

namespace sw {
namespace {

// Both limits are inclusive. Comparing the consumed length with the whole text rejects trailing
// characters, as in "0.5x". Empty text needs its own test because 0 consumed equals its length,
// and "nan" needs the finite test because it parses and then passes both range comparisons.
float Number(const std::string& name, const std::string& text, float lo, float hi) {
    std::size_t used = 0;
    float v = 0.0f;
    try {
        v = std::stof(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || text.empty() || !std::isfinite(v) || v < lo || v > hi) {
        char range[64];
        std::snprintf(range, sizeof range, "a number from %g to %g", lo, hi);
        throw std::invalid_argument(name + ": \"" + text + "\" is not " + range);
    }
    return v;
}

std::string Choice(const std::string& name, const std::string& text,
                   const std::vector<std::string>& allowed) {
    for (const std::string& a : allowed) {
        if (a == text) return text;
    }
    std::string list;
    for (const std::string& a : allowed) list += (list.empty() ? "" : ", ") + a;
    throw std::invalid_argument(name + ": \"" + text + "\" is not one of " + list);
}

// Integers are tested first because is_number is true for them as well. A key given as the number
// 8 becomes "8", and 2.0 becomes "2", which the quality check accepts. Other types, such as true,
// become their JSON text so that Set's error can quote them.
std::string Text(const Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    if (v.is_number()) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", v.get<double>());
        return text;
    }
    return v.dump();
}

std::string Format(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

}  // namespace

// Serves both as the list of names Set accepts after "keys." and as the order in which List prints
// them.
const std::vector<std::string>& DesktopSettings::Actions() {
    static const std::vector<std::string> actions{"gas",   "brake",     "left",
                                                  "right", "handbrake", "pause"};
    return actions;
}

std::string DesktopSettings::PathIn(const std::string& dataDir) {
    return (std::filesystem::path(dataDir) / "settings.json").string();
}

// Checks throw before a field is written, so a rejected value leaves the old one in place.
void DesktopSettings::Set(const std::string& name, const std::string& value) {
    // Searching backwards from position 0 can only match at the start, so this is a prefix test;
    // "keys.gas" leaves "gas".
    if (name.rfind("keys.", 0) == 0) {
        const std::string action = Choice(name, name.substr(5), Actions());
        // An empty value removes the binding, matching the "keys.gas=" that List prints for an
        // unbound action.
        if (value.empty()) {
            keys.erase(action);
            return;
        }
        // The scancode only proves that the name is known; the name itself is stored.
        if (SDL_GetScancodeFromName(value.c_str()) == SDL_SCANCODE_UNKNOWN)
            throw std::invalid_argument(name + ": \"" + value +
                                        "\" is not a key name (\"I\", "
                                        "\"Right Ctrl\", \"Keypad 8\", ...)");
        keys[action] = value;
    } else if (name == "steeringSensitivity") {
        steeringSensitivity = Number(name, value, 0.25f, 3.0f);
    } else if (name == "deadZone") {
        deadZone = Number(name, value, 0.0f, 0.9f);
    } else if (name == "camera") {
        camera = Choice(name, value, FollowCameraPreset::Names());
    } else if (name == "masterVolume") {
        masterVolume = Number(name, value, 0.0f, 1.0f);
    } else if (name == "musicVolume") {
        musicVolume = Number(name, value, 0.0f, 1.0f);
    } else if (name == "soundVolume") {
        soundVolume = Number(name, value, 0.0f, 1.0f);
    } else if (name == "window") {
        window = Choice(name, value, {"window", "fullscreen"});
    } else if (name == "quality") {
        // The cast drops fractions, so the next line compares the text again: "2.5" becomes 2,
        // prints as "2" and is refused, as is "02". Zero lies inside the numeric range and is
        // excluded separately.
        const int level = static_cast<int>(Number(name, value, -1, QualitySettings::kHighest));
        if (std::to_string(level) != value || level == 0)
            throw std::invalid_argument(name + ": \"" + value + "\" is not -1 (the game's) or " +
                                        std::to_string(QualitySettings::kLowest) + ".." +
                                        std::to_string(QualitySettings::kHighest));
        quality = level;
    } else {
        throw std::invalid_argument(
            "no setting \"" + name +
            "\" (keys.ACTION, steeringSensitivity, deadZone, camera, masterVolume, musicVolume, "
            "soundVolume, window, quality)");
    }
}

// Each entry has the form name=value, with names and values that Set takes back. Unbound actions
// are listed too, with nothing after the equals sign.
std::vector<std::string> DesktopSettings::List() const {
    std::vector<std::string> out;
    for (const std::string& action : Actions()) {
        auto it = keys.find(action);
        out.push_back("keys." + action + "=" + (it == keys.end() ? "" : it->second));
    }
    out.push_back("steeringSensitivity=" + Format(steeringSensitivity));
    out.push_back("deadZone=" + Format(deadZone));
    out.push_back("camera=" + camera);
    out.push_back("masterVolume=" + Format(masterVolume));
    out.push_back("musicVolume=" + Format(musicVolume));
    out.push_back("soundVolume=" + Format(soundVolume));
    out.push_back("window=" + window);
    out.push_back("quality=" + std::to_string(quality));
    return out;
}

// Rounding keeps three decimals, so finer steps do not survive a save: 0.12345 is written as
// 0.123.
Json DesktopSettings::ToJson() const {
    // Written as a person would type them: 0.15, not 0.15000000596046448.
    const auto tidy = [](float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; };
    // Starting from an explicit object makes an empty set of bindings come out as {} rather than
    // null, which Load would reject.
    Json k = Json::object();
    for (const auto& [action, key] : keys) k[action] = key;
    return Json{{"keys", k},
                {"steeringSensitivity", tidy(steeringSensitivity)},
                {"deadZone", tidy(deadZone)},
                {"camera", camera},
                {"masterVolume", tidy(masterVolume)},
                {"musicVolume", tidy(musicVolume)},
                {"soundVolume", tidy(soundVolume)},
                {"window", window},
                {"quality", quality}};
}

DesktopSettings DesktopSettings::Load(const std::string& path) {
    DesktopSettings s;
    std::ifstream in(path);
    // A file that cannot be opened, as on a first run, is no error and yields the defaults.
    // Settings that an existing file leaves out keep their defaults too.
    if (!in) return s;
    Json doc;
    try {
        doc = Json::parse(in);
    } catch (const std::exception& e) {
        throw std::runtime_error(path + ": not valid JSON: " + e.what());
    }
    if (!doc.is_object()) throw std::runtime_error(path + ": expected an object of settings");
    try {
        // One unknown name or bad value fails the whole load; the half-filled settings are local
        // and are never returned.
        for (const auto& [name, value] : doc.items()) {
            if (name == "keys") {
                if (!value.is_object())
                    throw std::invalid_argument("keys: expected an object of action: key name");
                for (const auto& [action, key] : value.items()) s.Set("keys." + action, Text(key));
            } else {
                s.Set(name, Text(value));
            }
        }
    } catch (const std::invalid_argument& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
    return s;
}

void DesktopSettings::Save(const std::string& path) const {
    // The text goes to a neighbouring file that then replaces the real one, so a failed write
    // leaves the previous settings intact.
    const std::string temporary = path + ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << ToJson().dump(2) << "\n";
        // Flushing brings a write error out before the check; left to the destructor, it would
        // pass unnoticed. The enclosing block closes the file before the rename.
        out.flush();
        if (!out) throw std::runtime_error(path + ": cannot be written");
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) throw std::runtime_error(path + ": cannot be replaced: " + error.message());
}

void DesktopSettings::Apply(Engine& engine) const {
    DrivingInput& driving = DrivingInput::For(engine);
    driving.steeringSensitivity = steeringSensitivity;
    driving.stickDeadZone = deadZone;
    FollowCameraPreset::For(engine) = FollowCameraPreset::Named(camera);
    AudioMixer& mixer = AudioMixer::For(engine);
    mixer.SetPlayerVolume("", masterVolume);
    mixer.SetPlayerVolume("Music", musicVolume);
    // One player setting drives both groups, so car sounds follow the sound volume.
    mixer.SetPlayerVolume("Sounds", soundVolume);
    mixer.SetPlayerVolume("CarSounds", soundVolume);
    // A quality of -1 leaves the engine's level alone, so returning to -1 does not undo a level
    // applied earlier.
    if (quality >= QualitySettings::kLowest) QualitySettings::For(engine).SetQualityLevel(quality);
}

}  // namespace sw
