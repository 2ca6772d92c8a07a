#include "frontend/headless/game_host.hpp"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "frontend/headless/data_dir.hpp"
#include "game/scenes/game_scenes.hpp"
#include "platform/core/blueprint.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/sqlite_pref_store.hpp"

namespace sw {

GameHost::GameHost(const HostOptions& options)
    : dataDir_(options.dataDir.empty() ? DefaultDataDir() : options.dataDir) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    if (ec)
        throw std::runtime_error("cannot create data directory " + dataDir_ + ": " + ec.message());

    config_ = Json::object();
    if (!options.configFile.empty()) {
        std::ifstream in(options.configFile);
        if (!in) throw std::runtime_error("cannot open config file " + options.configFile);
        try {
            config_ = Json::parse(in, nullptr, true, true);
        } catch (const Json::parse_error& e) {
            throw std::runtime_error(options.configFile + ": not valid JSON: " + e.what());
        }
        if (!config_.is_object()) {
            throw std::runtime_error(options.configFile + ": expected a JSON object of settings");
        }
    }

    Log::SetFile((std::filesystem::path(dataDir_) / "stuntway.log").string());
    engine_ = std::make_unique<Engine>();
    if (!options.memoryPrefs) {
        engine_->SetPrefs(std::make_shared<SqlitePrefStore>(
            (std::filesystem::path(dataDir_) / "prefs.db").string()));
    }
    game::RegisterGameScenes(engine_->scenes());

    // Blueprints by name: "levels/world01/level01" is data/levels/world01/level01.json.
    const std::string dataRoot = GameDataRoot();
    engine_->resources().SetLoader<Blueprint>(
        [dataRoot](const std::string& name) -> std::shared_ptr<Blueprint> {
            const auto path = std::filesystem::path(dataRoot) / (name + ".json");
            if (!std::filesystem::exists(path)) return nullptr;
            return Blueprint::Load(path.string());
        });
}

GameHost::~GameHost() {
    engine_.reset();
    Log::SetFile("");
}

void GameHost::Start() {
    engine_->scenes().LoadScene(0);
}

}  // namespace sw
