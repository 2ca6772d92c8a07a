#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace CLI {
class App;
}

namespace sw {
class Engine;
class TracePrinter;
struct HostOptions;
}  // namespace sw

namespace sw::app {

/// Largest automation script read, bytes.
constexpr std::size_t kMaxScriptBytes = 16 * 1024 * 1024;

struct AppOptions {
    std::string dataDir;
    std::string configFile;
    bool fullscreen = false;
    std::string window = "1280x720";
    bool headless = false;
    double seconds = -1.0;  // unset: the demo length
    double frameDt = 1.0 / 60.0;
    std::string scriptFile;
    bool trace = false;
    std::string remote;
    std::string ads;      ///< "" (the local network), fill, nofill, noreward, late@S
    std::string network;  ///< "" (the settings file), on, off, auto
    std::string scene;    ///< start in this scene instead of the boot
    /// Windowed runs: (seconds of frame time, PNG file) screenshots to take.
    std::vector<std::pair<double, std::string>> screenshotAt;
    /// Windowed runs: quit after this many seconds of frame time; < 0 runs until closed.
    double exitAfter = -1.0;
};

/// The game host's options from the command line.
HostOptions HostFor(const AppOptions& options);
/// Sets a headless engine up as every headless command runs it: worker results settle
/// within the frame, and `--trace` prints events (the printer lives as long as returned).
std::unique_ptr<TracePrinter> PrepareHeadless(Engine& engine, const AppOptions& options);

/// The game: in a window when a desktop front end and a display exist, else headless.
int RunGame(const AppOptions& options);
/// The game in a window; throws std::runtime_error when the window cannot be made.
int RunWindowed(const AppOptions& options);
/// The headless runner: `--seconds` of frames, or the script, with an optional trace.
int RunHeadless(const AppOptions& options);

int PrefsList(const AppOptions& options);
int PrefsGet(const AppOptions& options, const std::string& key);
int PrefsSet(const AppOptions& options, const std::string& key, const std::string& type,
             const std::string& value);
int PrefsReset(const AppOptions& options);

/// Sub-commands that other parts of the game add (play, levels, ...). A command line that
/// names some of them and asks for no help gets only those: the rest would be described
/// option by option for nothing. `words` is the command line after the program name.
void RegisterExtraCommands(CLI::App& app, AppOptions& options,
                           const std::vector<std::string>& words);
/// Runs a parsed extra command; -1 when none was given.
int RunExtraCommands(CLI::App& app, const AppOptions& options);

}  // namespace sw::app
