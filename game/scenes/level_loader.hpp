#pragma once

#include <memory>
#include <string>

namespace sw {
class Blueprint;
class Engine;
}  // namespace sw

namespace sw::game {

/// Reads a world's level templates ("levels/<folder>/level01" .. "level10") from the
/// engine's blueprint resources (data/levels/<folder>/levelNN.json), one at a time as they
/// are played, and checks that each carries what a level must (see data/levels/README.md).
class LevelLoader {
  public:
    /// Levels a world folder may hold.
    static constexpr int kLevelsPerWorld = 10;

    /// Resource name of level `index` (1-based) of `folder`: "levels/world01/level03".
    static std::string ResourceName(const std::string& folder, int index);
    /// Level `index` (1-based) of `folder`, checked; null when there is no such file.
    /// Throws BlueprintError naming the file and the place in it when the level does not fit.
    static std::shared_ptr<Blueprint> LoadLevel(Engine& engine, const std::string& folder,
                                                int index);
    /// Throws BlueprintError unless `level` has a root `SavePointManager` and
    /// `LevelRoute`, exactly one "PlayerPosition", an "LF_Trigger" and a "CameraTrigger"
    /// volume, a "center" finish point and a "particleFinal" effect, one route speed per
    /// route point, and every marked volume has a trigger collider.
    static void CheckLevel(const Blueprint& level);
};

}  // namespace sw::game
