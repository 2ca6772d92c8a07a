// Automation commands that start a level as the menu does and hand its vehicle to the
// autopilot, so a script can play whole levels between the pages around them.
#include "frontend/headless/script_args.hpp"
#include "frontend/headless/script_driver.hpp"
#include "game/bot/autopilot.hpp"
#include "game/play/game_manager.hpp"
#include "game/state/level_start.hpp"
#include "platform/core/engine.hpp"
#include "platform/vehicle/vehicle_input.hpp"

namespace sw {
namespace {

const bool kStartLevel = RegisterScriptCommand(
    "start level", "start level N    through the loading screen, as the level list does",
    [](ScriptContext& ctx, const std::vector<std::string>& args) {
        ExpectArgCount(args, 1, "start level N");
        const long long level = ParseIntArg(args[0], "N");
        if (level < 1 || level > 50) throw ScriptError("start level: N must be from 1 to 50");
        game::LevelStart::Begin(ctx.engine, static_cast<int>(level));
    });

const bool kAutopilot =
    RegisterScriptCommand("autopilot", "autopilot on    the autopilot drives the level's vehicle",
                          [](ScriptContext&, const std::vector<std::string>& args) {
                              ExpectArgCount(args, 1, "autopilot on");
                              if (args[0] != "on") throw ScriptError("autopilot on");
                              game::GameManager* manager = game::GameManager::Instance;
                              GameObject* car = manager ? manager->CurrentVehile.Get() : nullptr;
                              if (!car) throw ScriptError("autopilot: no vehicle in this scene");
                              // The player's input would fight the autopilot over the controls.
                              if (auto* input = car->GetComponent<VehicleInput>())
                                  input->enabled(false);
                              if (!car->GetComponent<game::Autopilot>())
                                  car->AddComponent<game::Autopilot>();
                          });

}  // namespace
}  // namespace sw
