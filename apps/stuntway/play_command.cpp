// `stuntway play`: one level from the start to its end, the way the menu starts it, by
// the player in a window or by the autopilot, with one result line at the end.
#include <CLI/CLI.hpp>

#include <iostream>
#include <limits>
#include <memory>
#include <stdexcept>

#include "apps/stuntway/extra_commands.hpp"
#include "frontend/desktop/desktop_app.hpp"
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
    bool headless = false;
    double maxSeconds = 180.0;
    bool maxSecondsGiven = false;  // in a window a player takes as long as they like
};

constexpr int kVehicleCount = 13;

game::PlaySession::Options SessionOptions(const PlayOptions& play, bool window = false) {
    const bool unlimited = window && !play.maxSecondsGiven;
    return {.level = play.level,
            .autopilot = play.autopilot,
            .maxSeconds = unlimited ? std::numeric_limits<double>::infinity() : play.maxSeconds,
            .playerAtWindow = window};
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
    // The window plays on as the game does: after a finish or a fail its pages stay up
    // and their buttons work, so each run of a level (a retry, the next level, one picked
    // in the menu) gets a session of its own, and a result line when it ends. The window
    // closes only when the player closes it, or at --exit-after.
    std::unique_ptr<game::PlaySession> session;
    Engine* engine = nullptr;
    Ref<game::GameManager> watched;  // the run the session belongs to
    bool reported = false;
    int status = 1;
    std::string unfinished;  // the running session's line, for a window closed mid-level
    DesktopHooks hooks;
    hooks.start = [&](GameHost& host) {
        engine = &host.engine();
        SelectVehicle(play);
        session = std::make_unique<game::PlaySession>(*engine, SessionOptions(play, true));
        session->Begin();
    };
    hooks.onFrame = [&](const DesktopFrame&) {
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
        // The line reads the store, which goes with the engine when the window closes: it
        // is taken while the game still runs.
        if (!reported && session->Update()) {
            std::cout << session->ResultLine() << std::endl;
            status = session->ExitStatus();
            reported = true;
        }
        unfinished = reported ? std::string() : session->ResultLine();
        return true;
    };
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
    sub->add_flag("--autopilot", play->autopilot,
                  "Let the autopilot drive the level (in a window it drives beside the player, "
                  "who answers the pages and can take the wheel)");
    sub->add_flag("--headless", play->headless, "Run without a window on the virtual clock");
    CLI::Option* maxSeconds =
        sub->add_option("--max-seconds", play->maxSeconds,
                        "Game seconds of driving before the run is called off (default 180; "
                        "no limit in a window unless given)")
            ->check(CLI::PositiveNumber);
    return [play, maxSeconds](const AppOptions& parsed) {
        play->maxSecondsGiven = maxSeconds->count() > 0;
        return RunPlay(*play, parsed);
    };
});

}  // namespace
}  // namespace sw::app
