// A stand-in boot scene until the real start-up sequence exists: one object that says
// the game has started, so a headless run shows a scene load and a log line.
#include "game/scenes/game_scenes.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"

namespace sw::game {
namespace {

class BootPlaceholder : public Component {
  public:
    void OnStart() override { Log::Info("boot: game started"); }
};

SW_REGISTER_COMPONENT(BootPlaceholder) {}

const bool kBuilder = SetSceneBuilder(
    "Boot", [](Engine& engine) { engine.CreateObject("Boot")->AddComponent<BootPlaceholder>(); });

}  // namespace
}  // namespace sw::game
