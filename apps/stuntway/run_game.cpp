#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "apps/stuntway/app_commands.hpp"
#include "apps/stuntway/replay_run.hpp"
#include "frontend/desktop/desktop_app.hpp"
#include "frontend/headless/game_host.hpp"
#include "frontend/headless/headless_runner.hpp"
#include "frontend/headless/script_driver.hpp"
#include "frontend/headless/trace_printer.hpp"
#include "game/bot/menu_demo.hpp"
#include "platform/core/log.hpp"
#include "platform/core/regular_file.hpp"

namespace sw::app {
namespace {

// Game seconds the headless demo may take at most.
constexpr double kDemoLimit = 400.0;

std::string FormatSeconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%6.2f s", seconds);
    return text;
}
// Longest a headless frame waits for work in flight; downloads time out before it.
constexpr double kSettleSeconds = 30.0;

bool HasDisplay() {
    return DesktopDisplayAvailable();
}

}  // namespace

HostOptions HostFor(const AppOptions& options) {
    HostOptions host;
    host.dataDir = options.dataDir;
    host.configFile = options.configFile;
    host.remote = options.remote;
    host.ads = options.ads;
    host.network = options.network;
    host.startScene = options.scene;
    return host;
}

std::unique_ptr<TracePrinter> PrepareHeadless(Engine& engine, const AppOptions& options) {
    // Worker results (downloads, remote configuration) land in the frame after their
    // request, whatever the machine's speed, so a headless run repeats exactly.
    engine.mainThread().SetSettleTimeout(kSettleSeconds);
    if (!options.trace) return nullptr;
    // Log lines reach stdout through the trace; keep stderr for trouble only.
    Log::SetStderrLevel(LogLevel::Warning);
    return std::make_unique<TracePrinter>(engine, std::cout);
}

int RunHeadless(const AppOptions& options) {
    GameHost game(HostFor(options));
    Engine& engine = game.engine();
    std::unique_ptr<TracePrinter> trace = PrepareHeadless(engine, options);
    HeadlessRunner runner(engine, options.frameDt);
    game.Start();

    if (!options.scriptFile.empty()) {
        // A FIFO or a device would block or never end the read.
        std::string text;
        std::string error;
        if (!RegularFile::Read(options.scriptFile, kMaxScriptBytes, text, error)) {
            std::cerr << "stuntway: script " << options.scriptFile << ": " << error << "\n";
            return 1;
        }
        // Commands before the first wait run before the first frame (and so before the
        // boot scene loads): a script can set stored values the game then starts with.
        ScriptDriver driver(engine, runner, std::cout);
        if (!driver.Run(text, options.scriptFile, std::cerr)) return 1;
        if (options.seconds > 0) runner.RunSeconds(options.seconds);
        return 0;
    }

    if (options.seconds >= 0) {
        runner.Frame();
        if (options.seconds > runner.frameSeconds())
            runner.RunSeconds(options.seconds - runner.frameSeconds());
        return 0;
    }
    // The demo: the game's loop played by its buttons, told line by line.
    game::MenuDemo demo(engine, [&](const std::string& line) {
        std::cout << "[" << FormatSeconds(engine.clock().time()) << "] " << line << std::endl;
    });
    do {
        runner.Frame();
    } while (!demo.Update() && engine.clock().time() < kDemoLimit && !runner.finished());
    return demo.succeeded() ? 0 : 1;
}

int RunWindowed(const AppOptions& options) {
    DesktopOptions desktop;
    desktop.host = HostFor(options);
    desktop.fullscreen = options.fullscreen;
    if (!ParseWindowSize(options.window, desktop.width, desktop.height)) {
        throw std::runtime_error("--window \"" + options.window +
                                 "\": expected WIDTHxHEIGHT, at least 64x64");
    }
    for (const auto& [seconds, file] : options.screenshotAt)
        desktop.screenshots.push_back({seconds, file});
    desktop.exitAfter = options.exitAfter;
    // Every run is recorded for the level-complete page's REPLAY, and a recording plays
    // back as driven only on the frames it was made on.
    desktop.simulationFrameSeconds = ReplayRun::kFrameSeconds;
    return RunDesktop(desktop);
}

int RunGame(const AppOptions& options) {
    if (options.headless) return RunHeadless(options);
    if (!HasDisplay()) {
        std::cerr << "stuntway: no display found; the headless demo plays the game's loop by "
                     "itself (run with a display to play)\n";
        return RunHeadless(options);
    }
    return RunWindowed(options);
}

}  // namespace sw::app
