// `stuntway play`: one level from the start to its end, the way the menu starts it, by
// the player in a window or by the autopilot, with one result line at the end.
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <stdexcept>

#include "apps/stuntway/extra_commands.hpp"
#include "frontend/desktop/desktop_app.hpp"
#include "frontend/headless/game_host.hpp"
#include "frontend/headless/headless_runner.hpp"
#include "frontend/headless/trace_printer.hpp"
#include "game/bot/play_session.hpp"
#include "game/state/static_variables.hpp"
#include "platform/core/log.hpp"

namespace sw::app {
namespace {

struct PlayOptions {
    int level = 1;
    int vehicle = -1;  // unset: the stored selection
    bool autopilot = false;
    bool headless = false;
    double maxSeconds = 180.0;
};

constexpr int kVehicleCount = 13;

game::PlaySession::Options SessionOptions(const PlayOptions& play) {
    return {.level = play.level, .autopilot = play.autopilot, .maxSeconds = play.maxSeconds};
}

void SelectVehicle(const PlayOptions& play) {
    if (play.vehicle >= 0) game::StaticVariables::_iSelectedVechicle(play.vehicle);
}

int RunPlayHeadless(const PlayOptions& play, const AppOptions& app) {
    GameHost game(HostFor(app));
    Engine& engine = game.engine();
    std::unique_ptr<TracePrinter> trace = PrepareHeadless(engine, app);
    HeadlessRunner runner(engine, app.frameDt);
    SelectVehicle(play);
    game::PlaySession session(engine, SessionOptions(play));
    session.Begin();
    do {
        runner.Frame();
    } while (!session.Update());
    std::cout << session.ResultLine() << std::endl;
    return session.ExitStatus();
}

int RunPlayWindowed(const PlayOptions& play, const AppOptions& app) {
    DesktopOptions desktop;
    desktop.host = HostFor(app);
    desktop.fullscreen = app.fullscreen;
    for (const auto& [seconds, file] : app.screenshotAt)
        desktop.screenshots.push_back({seconds, file});
    desktop.exitAfter = app.exitAfter;
    if (!ParseWindowSize(app.window, desktop.width, desktop.height))
        throw std::runtime_error("--window \"" + app.window + "\": expected WIDTHxHEIGHT");
    std::unique_ptr<game::PlaySession> session;
    DesktopHooks hooks;
    hooks.start = [&](GameHost& host) {
        SelectVehicle(play);
        session = std::make_unique<game::PlaySession>(host.engine(), SessionOptions(play));
        session->Begin();
    };
    // The line reads the store, which goes with the engine when the window closes: take it
    // while the game still runs.
    std::string result;
    hooks.onFrame = [&](const DesktopFrame&) {
        if (!session) return true;
        const bool done = session->Update();
        result = session->ResultLine();
        return !done;
    };
    const int code = RunDesktop(desktop, hooks);
    if (!session) return code;
    std::cout << result << std::endl;
    return session->ExitStatus();
}

int RunPlay(const PlayOptions& play, const AppOptions& app) {
    if (play.vehicle >= kVehicleCount) {
        std::cerr << "stuntway play: --vehicle " << play.vehicle << ": expected 0.."
                  << kVehicleCount - 1 << "\n";
        return 1;
    }
    if (play.headless || app.headless || !DesktopDisplayAvailable())
        return RunPlayHeadless(play, app);
    return RunPlayWindowed(play, app);
}

const bool kPlay = AddExtraCommand("play", [](CLI::App& app, AppOptions&) {
    auto play = std::make_shared<PlayOptions>();
    CLI::App* sub = app.add_subcommand("play", "Play one level and print how it ended");
    sub->add_option("--level", play->level, "Global level number (1..50)")
        ->required()
        ->check(CLI::PositiveNumber);
    sub->add_option("--vehicle", play->vehicle, "Vehicle index (default: the stored selection)")
        ->check(CLI::NonNegativeNumber);
    sub->add_flag("--autopilot", play->autopilot, "Let the autopilot drive the level");
    sub->add_flag("--headless", play->headless, "Run without a window on the virtual clock");
    sub->add_option("--max-seconds", play->maxSeconds,
                    "Game seconds of driving before the run is called off (default 180)")
        ->check(CLI::PositiveNumber);
    return [play](const AppOptions& parsed) { return RunPlay(*play, parsed); };
});

}  // namespace
}  // namespace sw::app
