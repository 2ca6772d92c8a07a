#pragma once

#include <string>

#include "platform/core/scene_manager.hpp"

namespace sw::game {

/// The build list, in build order: 0 "Boot", 1 "Scn_Menu_Updated", 2 "LoadingScene",
/// 3..7 "World01".."World05", 8 "TestingEnvi_02", 9 "MenuSample", 10 "InGameSample".
void RegisterGameScenes(SceneManager& scenes);

/// Supplies the builder of a scene of the build list. Scene modules call it from a static
/// initialiser; the last one registered for a name wins.
bool SetSceneBuilder(const std::string& sceneName, SceneBuilder builder);

}  // namespace sw::game
