// `stuntway play`: one level from the start to its end, the way the menu starts it, by
// the player in a window or by the autopilot, with one result line at the end.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "apps/stuntway/extra_commands.hpp"
#include "apps/stuntway/replay_run.hpp"
#include "apps/stuntway/time_checks.hpp"
#include "frontend/desktop/desktop_app.hpp"
#include "frontend/headless/data_dir.hpp"
#include "frontend/headless/frame_accumulator.hpp"
#include "frontend/headless/game_host.hpp"
#include "frontend/headless/headless_runner.hpp"
#include "frontend/headless/trace_printer.hpp"
#include "game/bot/level_replays.hpp"
#include "game/bot/play_session.hpp"
#include "game/play/game_manager.hpp"
#include "game/scenes/level_loader.hpp"
#include "game/scenes/vehicle_loader.hpp"
#include "game/state/static_variables.hpp"
#include "platform/core/blueprint.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/sqlite_pref_store.hpp"
#include "platform/vehicle/follow_camera.hpp"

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
    std::string camera;            // empty: the player's chase view setting
    ReplayOptions replay;
};

constexpr int kVehicleCount = game::VehicleLoader::kVehicleCount;
constexpr int kLevelCount = 50;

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

// Content files read and checked before the run, by resource name: the game is handed
// them rather than reading and parsing the same files a second time.
using CheckedContent = std::vector<std::pair<std::string, std::shared_ptr<Blueprint>>>;

// Reads and checks one content file as the game would; "" when it is fit to play, and
// then the file is kept in `checked`.
template <class Check>
std::string FileRefusal(const std::string& resource, Check check, CheckedContent& checked) {
    const std::string path = GameDataRoot() + "/" + resource + ".json";
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return path + ": no such file";
    try {
        std::shared_ptr<Blueprint> content = Blueprint::Load(path);
        check(*content);
        checked.emplace_back(resource, std::move(content));
    } catch (const BlueprintError& e) {
        return e.what();
    }
    return {};
}

// The caller decides how long its own hold lasts: while it holds a file, the loading
// scenes between the menu and the level cannot let it go and read it again.
void HandOver(const CheckedContent& checked, Engine& engine) {
    for (const auto& [name, content] : checked) engine.resources().AddLoaded(name, content);
}

int RunPlayHeadless(const PlayOptions& play, const AppOptions& app, CheckedContent& checked) {
    ReplayRun replay(play.replay, play.level, play.vehicle, play.autopilot || play.coDriver);
    HostOptions host = HostFor(app);
    replay.Prepare(host);
    GameHost game(host);
    Engine& engine = game.engine();
    // Held to the end: a headless run ends with its level, which asks for the vehicle again
    // after the menu it passes through has shown it.
    HandOver(checked, engine);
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

int RunPlayWindowed(const PlayOptions& play, const AppOptions& app, CheckedContent& checked) {
    ReplayRun replay(play.replay, play.level, play.vehicle, play.autopilot || play.coDriver);
    DesktopOptions desktop;
    desktop.host = HostFor(app);
    replay.Prepare(desktop.host);
    // Fixed frames always: every windowed run is recorded for the level-complete page's
    // REPLAY, which plays back as driven only on the frames it was made on.
    desktop.simulationFrameSeconds = ReplayRun::kFrameSeconds;
    desktop.fullscreen = app.fullscreen;
    for (const auto& [seconds, file] : app.screenshotAt)
        desktop.screenshots.push_back({seconds, file});
    desktop.exitAfter = app.exitAfter;
    desktop.camera = play.camera;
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
        HandOver(checked, host.engine());
        // A window may go on to other levels; what it no longer shows is let go as usual.
        checked.clear();
        SelectVehicle(play);
        game::PlaySession::Options options = SessionOptions(play, !oneRun);
        replay.Begin(host.engine(), options);
        session = std::make_unique<game::PlaySession>(host.engine(), options);
        session->Begin();
    };
    auto update = [&]() {
        if (!session) return true;
        // A run watched again from the level-complete page is not a run of the player's.
        if (game::LevelReplays::For(*engine).playing()) return true;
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

// Why the level or the vehicle asked for cannot be played; "" when both can. Checked
// before anything is stored, so a bad request neither plays as a timeout nor leaves a
// selection behind that breaks the next run.
std::string ContentRefusal(const PlayOptions& play, const std::string& vehicleName,
                           CheckedContent& checked) {
    if (play.level < 1 || play.level > kLevelCount) {
        return "--level " + std::to_string(play.level) + ": expected 1.." +
               std::to_string(kLevelCount);
    }
    if (play.vehicle < -1 || play.vehicle >= kVehicleCount) {
        return vehicleName + " " + std::to_string(play.vehicle) + ": expected 0.." +
               std::to_string(kVehicleCount - 1);
    }
    // The world scene reads only the level it plays, so that file alone decides.
    const int world = (play.level - 1) / game::LevelLoader::kLevelsPerWorld + 1;
    const int index = (play.level - 1) % game::LevelLoader::kLevelsPerWorld + 1;
    const std::string resource =
        game::LevelLoader::ResourceName("world0" + std::to_string(world), index);
    if (std::string refusal = FileRefusal(resource, &game::LevelLoader::CheckLevel, checked);
        !refusal.empty()) {
        return "level " + std::to_string(play.level) + ": " + refusal;
    }
    if (play.vehicle >= 0) {
        std::string refusal = FileRefusal(game::VehicleLoader::ResourceName(play.vehicle),
                                          &game::VehicleLoader::CheckVehicle, checked);
        if (!refusal.empty())
            return vehicleName + " " + std::to_string(play.vehicle) + ": " + refusal;
    }
    return {};
}

// The vehicle a plain `play` would drive: the stored selection, read as the game reads it
// (an absent store or key gives the default, vehicle 1).
int StoredVehicle(const AppOptions& app) {
    const std::string dir = app.dataDir.empty() ? DefaultDataDir() : app.dataDir;
    const std::string path = (std::filesystem::path(dir) / "prefs.db").string();
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return 1;
    return SqlitePrefStore(path).GetInt(game::StaticVariables::_sSelectedVechicle, 1);
}

int RunPlay(const PlayOptions& play, const AppOptions& app) {
    PlayOptions effective = play;
    // A playback runs on the stored values of its recording, not on the player's.
    if (play.vehicle == -1 && play.replay.replay.empty()) {
        // A selection stored by an older build may name a vehicle that does not exist.
        effective.vehicle = StoredVehicle(app);
        if (effective.vehicle < 0) {
            std::cerr << "stuntway play: the stored vehicle " << effective.vehicle
                      << ": expected 0.." << kVehicleCount - 1 << "; nothing played\n";
            return 2;
        }
    }
    const std::string vehicleName = play.vehicle == -1 ? "the stored vehicle" : "--vehicle";
    CheckedContent checked;
    if (const std::string refusal = ContentRefusal(effective, vehicleName, checked);
        !refusal.empty()) {
        std::cerr << "stuntway play: " << refusal << "; nothing played\n";
        return 2;
    }
    const int status = play.headless || app.headless || !DesktopDisplayAvailable()
                           ? RunPlayHeadless(play, app, checked)
                           : RunPlayWindowed(play, app, checked);
    // The files read for the run go with the process, which ends next: taking a level's
    // document apart node by node (thousands of frees) is work its exit does at once.
    static CheckedContent* const kept = new CheckedContent;
    *kept = std::move(checked);
    return status;
}

const bool kPlay = AddExtraCommand("play", [](CLI::App& app, AppOptions&) {
    auto play = std::make_shared<PlayOptions>();
    CLI::App* sub = app.add_subcommand("play", "Play one level and print how it ended");
    sub->add_option("--level", play->level, "Global level number (1..50)")->required();
    sub->add_option("--vehicle", play->vehicle, "Vehicle index (default: the stored selection)");
    sub->add_flag("--autopilot", play->autopilot, "Let the autopilot drive the level");
    sub->add_flag("--co-driver", play->coDriver,
                  "In a window: the autopilot drives beside the player, who answers the pages "
                  "and takes the wheel while holding a driving key");
    sub->add_flag("--headless", play->headless, "Run without a window on the virtual clock");
    sub->add_option("--camera", play->camera,
                    "Chase view for this run: near, far or high (default: the setting)")
        ->check(CLI::IsMember(FollowCameraPreset::Names()));
    CLI::Option* maxSeconds =
        sub->add_option("--max-seconds", play->maxSeconds,
                        "Game seconds of driving before the run is called off (default 180; "
                        "no limit in a window unless given)")
            ->check(SpanOfSeconds());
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
