/*
 * Plays one level without a display and shows the level and car to the callbacks after each frame,
 * until the session reports its end.
 */
#include "tests/support/watched_play.hpp"

#include "frontend/headless/game_host.hpp"
#include "frontend/headless/headless_runner.hpp"
#include "game/play/game_manager.hpp"
#include "game/state/static_variables.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/transform.hpp"
#include "tests/support/expect_errors.hpp"
#include "tests/support/temp_dir.hpp"

namespace sw::test {

game::PlaySession::Outcome PlayWatched(int level, double maxSeconds, const WatchFrame& everyFrame,
                                       const WatchEnd& atEnd) {
    // Declared before the host, so it is destroyed after it and the directory outlives its user.
    TempDir dir;
    HostOptions options;
    options.dataDir = dir.str();
    options.memoryPrefs = true;
    options.remote = "none";
    // Without remote configuration the persistent services say so once, as an error.
    ExpectErrors noRemote("Could not resolve all Firebase dependencies");
    GameHost host(options);
    Engine& engine = host.engine();
    HeadlessRunner runner(engine, 1.0 / 60.0);
    game::StaticVariables::_iSelectedVechicle(0);
    game::PlaySession session(engine,
                              {.level = level, .autopilot = true, .maxSeconds = maxSeconds});
    session.Begin();
    GameObject* built = nullptr;
    do {
        runner.Frame();
        game::GameManager* manager = game::GameManager::Instance;
        // Looked up again after every frame, since either object may be missing; everyFrame is
        // skipped until both exist.
        built = manager ? manager->CurrentLevelObj.Get() : nullptr;
        GameObject* car = manager ? manager->CurrentVehile.Get() : nullptr;
        if (built && car && everyFrame) everyFrame(built->transform(), car->transform());
    } while (!session.Update());
    // Uses the level found after the last frame and runs while the host is still alive; without a
    // level there is no call.
    if (built && atEnd) atEnd(built->transform());
    return session.outcome();
}

}  // namespace sw::test
