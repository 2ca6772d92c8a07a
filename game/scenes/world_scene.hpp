#pragma once

#include <string>

namespace sw {
class Engine;
}

namespace sw::game {

/// One gameplay scene: its name, the folder of data/levels/ its levels come from, the
/// global number of its first level and its world number (music, sky).
struct WorldSceneDef {
    std::string scene;
    std::string folder;
    int firstLevel = 1;
    int world = 1;
};

/// Builds a gameplay scene: the shared track materials, sun and sky, the follow-camera
/// rig, the level manager with the world's level templates, the gameplay audio, the HUD,
/// the finish camera and the obstacle restarter. The level itself is built when the
/// level manager starts.
void BuildWorldScene(Engine& engine, const WorldSceneDef& def);

/// The vehicles' paint and rubber, which their blueprints name (the menu's display stand
/// shows a vehicle too).
void MakeVehicleMaterials(Engine& engine);

}  // namespace sw::game
