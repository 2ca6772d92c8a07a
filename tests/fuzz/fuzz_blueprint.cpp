// Level and vehicle files: read, checked as the world scene and the level manager check
// them, and built into an engine when they pass.
#include "fuzz_target.hpp"
#include "game/scenes/level_loader.hpp"
#include "game/scenes/vehicle_loader.hpp"
#include "platform/core/blueprint.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/json_reader.hpp"
#include "platform/core/log.hpp"

SW_FUZZ_TARGET("blueprint") {
    sw::Log::SetStderrEnabled(false);
    std::shared_ptr<sw::Blueprint> blueprint;
    try {
        blueprint = sw::Blueprint::FromJson(sw::JsonReader::Parse(sw::fuzz::Text(data, size), true),
                                            "fuzz.json");
    } catch (const sw::JsonReadError&) {
        return 0;
    } catch (const sw::BlueprintError&) {
        return 0;
    }
    for (auto check :
         {&sw::game::LevelLoader::CheckLevel, &sw::game::VehicleLoader::CheckVehicle}) {
        try {
            check(*blueprint);
        } catch (const sw::BlueprintError&) {
        }
    }
    sw::Engine engine;
    try {
        sw::GameObject* root = engine.Instantiate(*blueprint);
        engine.Frame(1.0 / 60.0);
        engine.Clone(*root);
        engine.Frame(1.0 / 60.0);
    } catch (const sw::BlueprintError&) {
    }
    return 0;
}
