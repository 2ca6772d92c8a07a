/*
 * Joins scene names to the functions that build them: modules store builders by name, and
 * RegisterGameScenes then hands the scene manager one builder per listed name.
 */
#include "game/scenes/game_scenes.hpp"

#include <map>

#include "platform/core/engine.hpp"

namespace sw::game {
namespace {

// The position is the scene's index, so inserting a name renumbers those after it.
const char* const kBuildList[] = {"Boot",           "Scn_Menu_Updated", "LoadingScene", "World01",
                                  "World02",        "World03",          "World04",      "World05",
                                  "TestingEnvi_02", "MenuSample",       "InGameSample"};

// Built on first use, so static initialisers in other files can register in whatever order they
// run.
std::map<std::string, SceneBuilder>& Builders() {
    static std::map<std::string, SceneBuilder> builders;
    return builders;
}

}  // namespace

bool SetSceneBuilder(const std::string& sceneName, SceneBuilder builder) {
    Builders()[sceneName] = std::move(builder);
    return true;
}

void RegisterGameScenes(SceneManager& scenes) {
    int index = 0;
    for (const char* name : kBuildList) {
        auto it = Builders().find(name);
        SceneBuilder builder;
        if (it != Builders().end()) {
            builder = it->second;
        } else {
            // Scenes whose content has not been made yet load as an empty world.
            builder = [](Engine&) {};
        }
        scenes.Register(name, index++, std::move(builder));
    }
}

}  // namespace sw::game
