// `stuntway play`: one level from the start to its end, the way the menu starts it, by
// the player in a window or by the autopilot, with one result line at the end.
#include <CLI/CLI.hpp>

#include <iostream>
#include <limits>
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
#include "game/play/game_manager.hpp"
#include "game/state/static_variables.hpp"
#include "platform/core/log.hpp"

namespace sw::app {
namespace {

struct PlayOptions {
    int level = 1;
    int vehicle = -1;  // unset: the stored selection
    bool autopilot = false;
    bool coDriver = false;  // the autopilot beside a player at the window
    bool headless = false;
    double maxSeconds = 180.0;
    bool maxSecondsGiven = false;  // in a window a player takes as long as they like
    ReplayOptions replay;
};

constexpr int kVehicleCount = 13;

game::PlaySession::Options SessionOptions(const PlayOptions& play, bool window = false) {
    const bool unlimited = window && !play.maxSecondsGiven;
    return {.level = play.level,
            .autopilot = play.autopilot || play.coDriver,
            .maxSeconds = unlimited ? std::numeric_limits<double>::infinity() : play.maxSeconds,
            .playerAtWindow = window && play.coDriver};
}

void SelectVehicle(const PlayOptions& play) {
    if (play.vehicle >= 0) game::StaticVariables::_iSelectedVechicle(play.vehicle);
}

int RunPlayHeadless(const PlayOptions& play, const AppOptions& app) {
    ReplayRun replay(play.replay, play.level, play.vehicle, play.autopilot || play.coDriver);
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
    ReplayRun replay(play.replay, play.level, play.vehicle, play.autopilot || play.coDriver);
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
    // The window plays on as the game does: after a finish or a fail its pages stay up
    // and their buttons work, so each run of a level (a retry, the next level, one picked
    // in the menu) gets a session of its own, and a result line when it ends. The window
    // closes only when the player closes it, or at --exit-after. A recorded or replayed
    // run is one run: the window closes at its end, as the recording tools expect.
    const bool oneRun = replay.fixedFrames();
    std::unique_ptr<game::PlaySession> session;
    Engine* engine = nullptr;
    Ref<game::GameManager> watched;  // the run the session belongs to
    bool reported = false;
    bool finishedFirst = false;
    int status = 1;
    std::string unfinished;  // the running session's line, for a window closed mid-level
    DesktopHooks hooks;
    hooks.start = [&](GameHost& host) {
        engine = &host.engine();
        SelectVehicle(play);
        game::PlaySession::Options options = SessionOptions(play, !oneRun);
        replay.Begin(host.engine(), options);
        session = std::make_unique<game::PlaySession>(host.engine(), options);
        session->Begin();
    };
    auto update = [&]() {
        if (!session) return true;
        game::GameManager* manager = game::GameManager::Instance;
        if (reported && manager && manager != watched.Get()) {
            PlayOptions next = play;
            next.level = game::StaticVariables::_iSelectedLevel();
            session = std::make_unique<game::PlaySession>(*engine, SessionOptions(next, true));
            session->Follow();
            reported = false;
        }
        if (manager && !reported) watched.Reset(manager);
        // The line and the hash read the store, which goes with the engine when the window
        // closes: they are taken while the game still runs.
        if (!reported && session->Update()) {
            const std::string line = session->ResultLine();
            std::cout << line << std::endl;
            status = session->ExitStatus();
            if (!finishedFirst) status = replay.Finish(*engine, line, status);
            finishedFirst = true;
            reported = true;
            unfinished.clear();
            if (oneRun) return false;
        }
        unfinished = reported ? std::string() : session->ResultLine();
        return true;
    };
    // A recorded run is looked at after every simulation frame, as a headless one is.
    if (oneRun) {
        hooks.onSimulationFrame = update;
    } else {
        hooks.onFrame = [&](const DesktopFrame&) { return update(); };
    }
    const int code = RunDesktop(desktop, hooks);
    if (!session) return code;
    if (!unfinished.empty()) {
        std::cout << unfinished << std::endl;
        status = session->ExitStatus();
    }
    return status;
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
    sub->add_flag("--co-driver", play->coDriver,
                  "In a window: the autopilot drives beside the player, who answers the pages "
                  "and takes the wheel while holding a driving key");
    sub->add_flag("--headless", play->headless, "Run without a window on the virtual clock");
    CLI::Option* maxSeconds =
        sub->add_option("--max-seconds", play->maxSeconds,
                        "Game seconds of driving before the run is called off (default 180; "
                        "no limit in a window unless given)")
            ->check(CLI::PositiveNumber);
    AddReplayOptions(*sub, play->replay);
    return [play, maxSeconds](const AppOptions& parsed) {
        play->maxSecondsGiven = maxSeconds->count() > 0;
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
