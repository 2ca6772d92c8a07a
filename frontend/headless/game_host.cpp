#include "frontend/headless/game_host.hpp"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "frontend/headless/data_dir.hpp"
#include "game/audio/game_audio_assets.hpp"
#include "game/boot/boot_settings.hpp"
#include "game/scenes/game_scenes.hpp"
#include "platform/core/blueprint.hpp"
#include "platform/core/json_reader.hpp"
#include "platform/core/log.hpp"
#include "platform/core/regular_file.hpp"
#include "platform/prefs/sqlite_pref_store.hpp"
#include "platform/services/fake_remote_config.hpp"
#include "platform/services/local_game_services.hpp"
#include "platform/services/local_remote_config.hpp"

namespace sw {

GameHost::GameHost(const HostOptions& options)
    : dataDir_(options.dataDir.empty() ? DefaultDataDir() : options.dataDir) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    if (ec)
        throw std::runtime_error("cannot create data directory " + dataDir_ + ": " + ec.message());

    config_ = Json::object();
    if (!options.configFile.empty()) {
        try {
            config_ = JsonReader::ParseFile(options.configFile, true);
        } catch (const JsonReadError& e) {
            throw std::runtime_error(std::string("config file ") + e.what());
        }
        if (!config_.is_object()) {
            throw std::runtime_error(options.configFile + ": expected a JSON object of settings");
        }
    }

    // A link planted in place of the log would have every line appended wherever it points.
    const std::string logPath = (std::filesystem::path(dataDir_) / "stuntway.log").string();
    std::string refusal;
    if (const int fd = RegularFile::OpenForAppend(logPath, refusal); fd >= 0) {
        ::close(fd);
        Log::SetFile(logPath);
    } else {
        Log::Warning("log: " + refusal + "; logging to the console only");
    }
    engine_ = std::make_unique<Engine>();
    if (!options.memoryPrefs) {
        engine_->SetPrefs(std::make_shared<SqlitePrefStore>(
            (std::filesystem::path(dataDir_) / "prefs.db").string()));
    }
    game::RegisterGameScenes(engine_->scenes());
    // The mixer layout and the clip loader before any scene names them. Headless runs are
    // short and hear nothing, so they make only the clips they ask for.
    if (options.prepareAudioEarly) {
        game::GameAudioAssets::Install(*engine_);
    } else {
        game::GameAudioAssets::Register(*engine_);
    }

    InstallRemoteConfig(options.remote);
    if (config_.contains("testMode")) {
        if (!config_["testMode"].is_boolean()) {
            throw std::runtime_error(options.configFile +
                                     ": testMode: expected true or false, got " +
                                     config_["testMode"].dump());
        }
        engine_->SetService<game::BootSettings>(std::make_shared<game::BootSettings>(
            game::BootSettings{config_["testMode"].get<bool>()}));
    }
    engine_->SetService<GameServicesClient>(
        LocalGameServices::FromConfig(engine_->mainThread(), dataDir_, config_));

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

void GameHost::InstallRemoteConfig(const std::string& outcomeText) {
    const std::string dataRoot = GameDataRoot();
    const auto embedded = std::filesystem::path(dataRoot) / "remote" / "remote_config.json";
    if (outcomeText.empty()) {
        LocalRemoteConfigDef def;
        def.url = "file://" + std::filesystem::absolute(embedded).string();
        if (config_.contains("remoteConfig") && config_["remoteConfig"].is_object()) {
            const Json& rc = config_["remoteConfig"];
            if (rc.contains("url") && rc["url"].is_string()) def.url = rc["url"].get<std::string>();
            if (rc.contains("timeoutSeconds") && rc["timeoutSeconds"].is_number()) {
                def.fetch.timeoutSeconds = rc["timeoutSeconds"].get<double>();
            }
        }
        engine_->SetService<RemoteConfigService>(
            std::make_shared<LocalRemoteConfig>(engine_->mainThread(), def));
        return;
    }
    FakeRemoteConfig::Outcome outcome;
    double at = 0;
    if (!FakeRemoteConfig::ParseOutcome(outcomeText, outcome, at)) {
        throw std::runtime_error(
            "--remote \"" + outcomeText +
            "\": expected none, ok@SECONDS, fail@SECONDS, throttled@SECONDS or pending@SECONDS");
    }
    // A scripted success delivers the embedded document's values.
    std::map<std::string, std::string> values;
    std::string text;
    std::string error;
    if (!RegularFile::Read(embedded.string(), LocalRemoteConfigDef{}.fetch.maxBytes, text, error) ||
        !LocalRemoteConfig::ParseDocument(text, values, error)) {
        Log::Warning(embedded.string() + ": " + error);
    }
    engine_->SetService<RemoteConfigService>(
        std::make_shared<FakeRemoteConfig>(*engine_, outcome, at, values));
}

void GameHost::Start() {
    engine_->scenes().LoadScene(0);
}

}  // namespace sw
