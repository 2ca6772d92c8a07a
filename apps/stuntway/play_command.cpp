// `stuntway play`: one level from the start to its end, the way the menu starts it, by
// the player in a window or by the autopilot, with one result line at the end.
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <stdexcept>

#include "apps/stuntway/extra_commands.hpp"
#include "apps/stuntway/replay_run.hpp"
#include "frontend/desktop/desktop_app.hpp"
#include "frontend/headless/frame_accumulator.hpp"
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
    ReplayOptions replay;
};

constexpr int kVehicleCount = 13;

game::PlaySession::Options SessionOptions(const PlayOptions& play) {
    return {.level = play.level, .autopilot = play.autopilot, .maxSeconds = play.maxSeconds};
}

void SelectVehicle(const PlayOptions& play) {
    if (play.vehicle >= 0) game::StaticVariables::_iSelectedVechicle(play.vehicle);
}

int RunPlayHeadless(const PlayOptions& play, const AppOptions& app) {
    ReplayRun replay(play.replay, play.level, play.vehicle, play.autopilot);
    HostOptions host = HostFor(app);
    replay.Prepare(host);
    GameHost game(host);
    Engine& engine = game.engine();
    std::unique_ptr<TracePrinter> trace = PrepareHeadless(engine, app);
    HeadlessRunner runner(engine, app.frameDt);
    SelectVehicle(play);
    game::PlaySession::Options options = SessionOptions(play);
    replay.Begin(engine, options);
    game::PlaySession session(engine, options);
    session.Begin();
    if (replay.fixedFrames()) {
        // Recorded runs are simulated on fixed frames; --frame-dt only says how they fall
        // into drawn frames, which a headless run does not draw.
        FrameAccumulator frames(ReplayRun::kFrameSeconds);
        bool done = false;
        while (!done) {
            for (int due = frames.Add(runner.frameSeconds()); due > 0 && !done; --due) {
                engine.Frame(frames.step());
                done = session.Update();
            }
        }
    } else {
        do {
            runner.Frame();
        } while (!session.Update());
    }
    std::cout << session.ResultLine() << std::endl;
    return replay.Finish(engine, session.ResultLine(), session.ExitStatus());
}

int RunPlayWindowed(const PlayOptions& play, const AppOptions& app) {
    ReplayRun replay(play.replay, play.level, play.vehicle, play.autopilot);
    DesktopOptions desktop;
    desktop.host = HostFor(app);
    replay.Prepare(desktop.host);
    if (replay.fixedFrames()) desktop.simulationFrameSeconds = ReplayRun::kFrameSeconds;
    desktop.fullscreen = app.fullscreen;
    for (const auto& [seconds, file] : app.screenshotAt)
        desktop.screenshots.push_back({seconds, file});
    desktop.exitAfter = app.exitAfter;
    if (!ParseWindowSize(app.window, desktop.width, desktop.height))
        throw std::runtime_error("--window \"" + app.window + "\": expected WIDTHxHEIGHT");
    std::unique_ptr<game::PlaySession> session;
    DesktopHooks hooks;
    Engine* engine = nullptr;
    hooks.start = [&](GameHost& host) {
        engine = &host.engine();
        SelectVehicle(play);
        game::PlaySession::Options options = SessionOptions(play);
        replay.Begin(host.engine(), options);
        session = std::make_unique<game::PlaySession>(host.engine(), options);
        session->Begin();
    };
    // The line and the hash read the store, which goes with the engine when the window
    // closes: take them while the game still runs.
    std::string result;
    int status = 1;
    bool finished = false;
    auto update = [&]() {
        if (!session) return true;
        const bool done = session->Update();
        result = session->ResultLine();
        if (done && !finished) {
            finished = true;
            std::cout << result << std::endl;
            status = replay.Finish(*engine, result, session->ExitStatus());
        }
        return !done;
    };
    // A recorded run is looked at after every simulation frame, as a headless one is.
    if (replay.fixedFrames()) {
        hooks.onSimulationFrame = update;
    } else {
        hooks.onFrame = [&](const DesktopFrame&) { return update(); };
    }
    const int code = RunDesktop(desktop, hooks);
    if (!session) return code;
    if (!finished) std::cout << result << std::endl;
    return finished ? status : session->ExitStatus();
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
    AddReplayOptions(*sub, play->replay);
    return [play](const AppOptions& parsed) {
        try {
            return RunPlay(*play, parsed);
        } catch (const game::ReplayError& e) {
            std::cerr << "stuntway play: " << e.what() << "\n";
            return 1;
        }
    };
});

}  // namespace
}  // namespace sw::app
