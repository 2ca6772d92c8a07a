#pragma once

#include <string>

namespace sw {
class Engine;
}

namespace sw::game {

/// The way into a level, the same from the menu's level buttons and from the `play`
/// command, so the two cannot drift apart: what the menu scene leaves in memory and in
/// the store before a level, then the gameplay scene named for the loading screen.
class LevelStart {
  public:
    /// The gameplay scene of level `level`: "World01".."World05" for 1..50, else
    /// "TestingEnvi_02".
    static std::string SceneFor(int level);
    /// The world (1..5) of level `level`, or 0 outside 1..50.
    static int WorldOf(int level);

    /// What starting the menu scene and picking level `level`'s world leaves behind: the
    /// levels-stamp working copy (created in the store on the very first run), the three
    /// split reward flag lists, the unlocked-vehicles text when absent, and `UnlockedTheme`
    /// set to the level's world. Also stores `level` as the selected level.
    static void PrepareLevelStart(int level);

    /// PrepareLevelStart, then names the level's scene for the loading screen and loads
    /// "LoadingScene" (the switch happens at the start of the next frame).
    static void Begin(Engine& engine, int level);
};

}  // namespace sw::game
