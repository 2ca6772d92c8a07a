/*
 * Maps a level number to its world and builds the scene name from that.
 */
#include "game/state/level_start.hpp"

#include <cstdio>

namespace sw::game {

int LevelStart::WorldOf(int level) {
    // Ten levels per world: level 10 gives 9 / 10 + 1 = 1, level 11 gives 10 / 10 + 1 = 2.
    return level >= 1 && level <= 50 ? (level - 1) / 10 + 1 : 0;
}

std::string LevelStart::SceneFor(int level) {
    const int world = WorldOf(level);
    if (world == 0) return "TestingEnvi_02";
    char name[16];
    std::snprintf(name, sizeof name, "World%02d", world);
    return name;
}

}  // namespace sw::game
