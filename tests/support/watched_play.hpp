#pragma once

#include <functional>

#include "game/bot/play_session.hpp"

namespace sw {
class Transform;
}

namespace sw::test {

/// Looks at the built level and the car every frame of a watched run.
using WatchFrame = std::function<void(Transform& level, Transform& car)>;
/// Looks at the built level once, when the run is over.
using WatchEnd = std::function<void(Transform& level)>;

/// Plays `level` with vehicle 0 and the autopilot on a fresh, in-memory data directory
/// until the run ends or `maxSeconds` of driving pass, calling `everyFrame` while the
/// level and the car both exist and `atEnd` with the level as it stood last.
game::PlaySession::Outcome PlayWatched(int level, double maxSeconds, const WatchFrame& everyFrame,
                                       const WatchEnd& atEnd = {});

}  // namespace sw::test
