#pragma once

#include <string>

namespace sw::game {

/// Where a level is played: its world and that world's gameplay scene.
class LevelStart {
  public:
    /// The gameplay scene of level `level`: "World01".."World05" for 1..50, else
    /// "TestingEnvi_02".
    static std::string SceneFor(int level);
    /// The world (1..5) of level `level`, or 0 outside 1..50.
    static int WorldOf(int level);
};

}  // namespace sw::game
