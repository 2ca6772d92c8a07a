/*
 * Builds a complete game run from the host options and a JSON settings file, then enters the first
 * scene. The constructor prepares the data folder, the log and the engine, and then installs the
 * services one after another; the installers share the parsed settings and hang their services on
 * the engine. Order matters: the engine must exist before any installer, and the network state
 * must be set before the ads, which copy it. Bad options or settings of the wrong type mostly end
 * the construction with an exception, while a log or an analytics journal that cannot be opened
 * costs only a warning. Start is called on the finished host.
 */
#include "frontend/headless/game_host.hpp"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "frontend/headless/data_dir.hpp"
#include "game/audio/game_audio_assets.hpp"
#include "game/boot/boot_services.hpp"
#include "game/boot/boot_settings.hpp"
#include "game/bot/build_id.hpp"
#include "game/scenes/game_scenes.hpp"
#include "game/services/maker_links.hpp"
#include "platform/core/blueprint.hpp"
#include "platform/core/json_reader.hpp"
#include "platform/core/log.hpp"
#include "platform/core/regular_file.hpp"
#include "platform/device/device.hpp"
#include "platform/device/network_reachability.hpp"
#include "platform/prefs/sqlite_pref_store.hpp"
#include "platform/services/fake_ad_network.hpp"
#include "platform/services/fake_remote_config.hpp"
#include "platform/services/host_activity.hpp"
#include "platform/services/local_analytics.hpp"
#include "platform/services/local_crash_reporter.hpp"
#include "platform/services/local_game_services.hpp"
#include "platform/services/local_remote_config.hpp"
#include "platform/services/notification_scheduler.hpp"
#include "platform/services/share_sheet.hpp"
#include "platform/services/url_opener.hpp"

namespace sw {

GameHost::GameHost(const HostOptions& options)
    : dataDir_(options.dataDir.empty() ? DefaultDataDir() : options.dataDir),
      configFile_(options.configFile),
      startScene_(options.startScene) {
    std::error_code ec;
    // A folder that already exists is no error here, so later runs pass through unchanged.
    std::filesystem::create_directories(dataDir_, ec);
    if (ec)
        throw std::runtime_error("cannot create data directory " + dataDir_ + ": " + ec.message());

    // Starts as an empty object, so the lookups by key below need no special case for a run
    // without a settings file.
    config_ = Json::object();
    if (!options.configFile.empty()) {
        try {
            config_ = JsonReader::ParseFile(options.configFile, true);
        } catch (const JsonReadError& e) {
            throw std::runtime_error(std::string("config file ") + e.what());
        }
        // A file holding just a number or a list is valid JSON but has no keys to look settings up
        // by.
        if (!config_.is_object()) {
            throw std::runtime_error(options.configFile + ": expected a JSON object of settings");
        }
    }

    // A link planted in place of the log would have every line appended wherever it points.
    const std::string logPath = (std::filesystem::path(dataDir_) / "stuntway.log").string();
    std::string refusal;
    // The file is opened only to learn whether it may be appended to. The descriptor is closed at
    // once and Log is given the path.
    if (const int fd = RegularFile::OpenForAppend(logPath, refusal); fd >= 0) {
        ::close(fd);
        Log::SetFile(logPath);
    } else {
        Log::Warning("log: " + refusal + "; logging to the console only");
    }
    engine_ = std::make_unique<Engine>();
    // With memoryPrefs the engine keeps the store it was made with and no prefs.db is opened. The
    // same option keeps analytics out of the data folder further down.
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

    // Has to follow RegisterGameScenes, which fills the list searched here. Failing now reports a
    // mistyped scene before any service is installed. An empty name is valid and makes Start load
    // scene 0.
    if (!startScene_.empty() && !engine_->scenes().Find(startScene_)) {
        throw std::runtime_error("--scene \"" + startScene_ +
                                 "\": no such scene in the build list");
    }
    InstallRemoteConfig(options.remote);
    InstallAnalytics(options.memoryPrefs);
    // BootSettings is installed only when the file mentions testMode, so whoever reads the service
    // must allow for its absence.
    if (config_.contains("testMode")) {
        if (!config_["testMode"].is_boolean()) {
            throw std::runtime_error(options.configFile +
                                     ": testMode: expected true or false, got " +
                                     config_["testMode"].dump());
        }
        engine_->SetService<game::BootSettings>(std::make_shared<game::BootSettings>(
            game::BootSettings{config_["testMode"].get<bool>()}));
    }
    // Stored before the call below, which reads it to choose the default mode.
    probeNetwork_ = options.probeNetwork;
    // Must run before InstallAds, which takes its online flag from the device as set here.
    ApplyNetwork(options.network);
    InstallAds(options);
    InstallLinks();
    InstallDeviceServices();
    engine_->SetService<GameServicesClient>(
        LocalGameServices::FromConfig(engine_->mainThread(), dataDir_, config_));

    // Blueprints by name: "levels/world01/level01" is data/levels/world01/level01.json.
    const std::string dataRoot = GameDataRoot();
    // The loader outlives this constructor, so it captures its own copy of the path and not a
    // reference to the local.
    engine_->resources().SetLoader<Blueprint>(
        [dataRoot](const std::string& name) -> std::shared_ptr<Blueprint> {
            const auto path = std::filesystem::path(dataRoot) / (name + ".json");
            // A name without a file gives null; a file that exists but cannot be read as a
            // blueprint is left to Blueprint::Load to report.
            if (!std::filesystem::exists(path)) return nullptr;
            return Blueprint::Load(path.string());
        });
}

GameHost::~GameHost() {
    // The engine goes first, so whatever its services log while they are torn down is written
    // before the log's target changes.
    engine_.reset();
    Log::SetFile("");
}

void GameHost::InstallRemoteConfig(const std::string& outcomeText) {
    const std::string dataRoot = GameDataRoot();
    const auto embedded = std::filesystem::path(dataRoot) / "remote" / "remote_config.json";
    // No scripted outcome: the run gets the real client, pointed at the document in the game's
    // data unless the settings give another URL.
    if (outcomeText.empty()) {
        LocalRemoteConfigDef def;
        // Made absolute because GameDataRoot may return the relative "data", while a file URL
        // needs a full path.
        def.url = "file://" + std::filesystem::absolute(embedded).string();
        // Values of the wrong type are passed over here and the defaults stay, unlike the
        // analytics and network settings, which throw.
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
    // Splits the text into a result and a time: "fail@3" means a failure at 3 seconds.
    if (!FakeRemoteConfig::ParseOutcome(outcomeText, outcome, at)) {
        throw std::runtime_error(
            "--remote \"" + outcomeText +
            "\": expected none, ok@SECONDS, fail@SECONDS, throttled@SECONDS or pending@SECONDS");
    }
    // A scripted success delivers the embedded document's values.
    std::map<std::string, std::string> values;
    std::string text;
    std::string error;
    // Parsing is tried only if the read succeeded, and either step leaves its reason in error. A
    // failure is just a warning: the scripted service is still installed, with whatever values the
    // map holds.
    if (!RegularFile::Read(embedded.string(), LocalRemoteConfigDef{}.fetch.maxBytes, text, error) ||
        !LocalRemoteConfig::ParseDocument(text, values, error)) {
        Log::Warning(embedded.string() + ": " + error);
    }
    engine_->SetService<RemoteConfigService>(
        std::make_shared<FakeRemoteConfig>(*engine_, outcome, at, values));
}

void GameHost::InstallAnalytics(bool inMemory) {
    const std::filesystem::path dir(dataDir_);
    // The type is checked ahead of the read below so that the message can name the settings file
    // and show the value found.
    if (config_.contains("crashReports") && !config_["crashReports"].is_boolean()) {
        throw std::runtime_error(settingsName() + ": crashReports: expected true or false, got " +
                                 config_["crashReports"].dump());
    }
    // Crash reports are on unless the settings turn them off; when off, no such service is
    // installed here.
    if (config_.value("crashReports", true)) {
        engine_->SetService<CrashReportService>(
            std::make_shared<LocalCrashReporter>(LocalCrashReporterDef{
                .directory = (dir / "crashes").string(), .version = game::BuildId()}));
    }

    LocalAnalyticsDef def;
    // A run on an in-memory store (a replay, a test) is not the player's: its events are
    // kept for the run only.
    def.journalPath = inMemory ? ":memory:" : (dir / "analytics.db").string();
    if (config_.contains("analytics")) {
        const Json& a = config_["analytics"];
        if (!a.is_object())
            throw std::runtime_error(settingsName() + ": analytics: expected an object, got " +
                                     a.dump());
        if (a.contains("collectorUrl")) {
            const Json& url = a["collectorUrl"];
            const std::string text = url.is_string() ? url.get<std::string>() : std::string();
            // Anything but a string became an empty text above, so the first test is what rejects
            // it. An empty string itself is accepted. rfind from position 0 can match only at the
            // start, which makes it a prefix test.
            if (!url.is_string() ||
                (!text.empty() && text.rfind("http://", 0) != 0 && text.rfind("https://", 0) != 0))
                throw std::runtime_error(settingsName() +
                                         ": analytics.collectorUrl: expected an http(s) URL, got " +
                                         url.dump());
            def.collectorUrl = text;
        }
        if (a.contains("maxEvents")) {
            const Json& cap = a["maxEvents"];
            // The range is tested as a signed number before the conversion to size_t, where -1
            // would turn into a huge cap. A fraction such as 5.0 is not an integer and is refused.
            if (!cap.is_number_integer() || cap.get<long long>() < 1 ||
                cap.get<long long>() > 10'000'000)
                throw std::runtime_error(settingsName() +
                                         ": analytics.maxEvents: expected 1 to 10000000, got " +
                                         cap.dump());
            def.journal.maxEvents = cap.get<std::size_t>();
        }
    }
    // Only the creation of the service is covered. The settings errors above are meant to stop the
    // run and are thrown outside this block.
    try {
        engine_->SetService<AnalyticsService>(
            std::make_shared<LocalAnalytics>(std::move(def), &engine_->mainThread()));
    } catch (const std::exception& e) {
        // The game plays on; its events are then only traced.
        Log::Warning(std::string("analytics: ") + e.what() + "; events are not kept in this run");
    }
}

// Picks the mode from the option first, then the settings, then the default. With the option "off"
// and "network": "on" in the file, the device is offline and the file's value is not even checked.
void GameHost::ApplyNetwork(const std::string& network) {
    std::string mode = network;
    if (mode.empty() && config_.contains("network")) {
        if (!config_["network"].is_string())
            throw std::runtime_error(settingsName() +
                                     ": network: expected \"on\", \"off\" or \"auto\", found " +
                                     config_["network"].dump());
        mode = config_["network"].get<std::string>();
    }
    // Nothing chosen: the machine's own interfaces decide if probing was asked for, otherwise the
    // device counts as online.
    if (mode.empty()) mode = probeNetwork_ ? "auto" : "on";
    Device& device = DeviceOf(*engine_);
    device.reachableViaCarrier = false;
    if (mode == "on") {
        device.reachableViaLocalArea = true;
    } else if (mode == "off") {
        device.reachableViaLocalArea = false;
    } else if (mode == "auto") {
        // The interfaces are looked at once, at this point; the flag does not follow later changes
        // by itself.
        device.reachableViaLocalArea = HasNetworkInterfaceUp();
    } else {
        throw std::runtime_error("network \"" + mode + "\": expected on, off or auto");
    }
}

void GameHost::InstallAds(const HostOptions& options) {
    std::shared_ptr<SimulatedAdNetwork> network;
    if (options.ads.empty()) {
        AdNetworkSettings settings;
        // Set before the read, which receives these settings together with the file's contents.
        settings.closeByItself = !options.playerClosesAds;
        // Errors from the reader are thrown again with the name of the settings file in front.
        try {
            settings = ReadAdNetworkSettings(config_, settings);
        } catch (const std::exception& e) {
            throw std::runtime_error(settingsName() + ": " + e.what());
        }
        network = std::make_shared<SimulatedAdNetwork>(*engine_, settings);
    } else {
        FakeAdNetwork::Mode mode;
        double late = 0;
        // Here the option alone sets the behaviour: "late@3" gives a mode and 3 seconds, and the
        // settings file is not consulted.
        if (!FakeAdNetwork::ParseMode(options.ads, mode, late)) {
            throw std::runtime_error("--ads \"" + options.ads +
                                     "\": expected fill, nofill, noreward or late@SECONDS");
        }
        network = std::make_shared<FakeAdNetwork>(*engine_, mode, late);
    }
    // Ads load only while the device is online.
    network->settings().online = DeviceOf(*engine_).reachableViaLocalArea;
    // One object under two keys: AdNetwork is the general interface, while the script commands ask
    // for SimulatedAdNetwork to reach its controls. Dropping either line would leave one kind of
    // lookup empty.
    engine_->SetService<SimulatedAdNetwork>(network);
    engine_->SetService<AdNetwork>(network);
}

void GameHost::InstallLinks() {
    auto links = std::make_shared<game::MakerLinks>();
    if (config_.contains("links")) {
        const Json& l = config_["links"];
        if (!l.is_object())
            throw std::runtime_error(settingsName() + ": links: expected an object");
        // Pairs each settings key with the field it fills, so a new link needs just one more row.
        // The pointers lead into the object held by links, which outlives the loop.
        const std::pair<const char*, std::string*> fields[] = {
            {"developerPage", &links->developerPage},
            {"facebookPage", &links->facebookPage},
            {"instagramProfile", &links->instagramProfile},
            {"twitterProfile", &links->twitterProfile},
            {"youtubeChannel", &links->youtubeChannel},
            {"privacyPolicy", &links->privacyPolicy},
            {"termsOfUse", &links->termsOfUse},
            {"storeDetails", &links->storeDetails},
            {"storeWebDetails", &links->storeWebDetails}};
        for (const auto& [name, field] : fields) {
            // A link that is not mentioned keeps the value MakerLinks starts with.
            if (!l.contains(name)) continue;
            if (!l[name].is_string())
                throw std::runtime_error(settingsName() + ": links." + name +
                                         ": expected a text, found " + l[name].dump());
            *field = l[name].get<std::string>();
        }
    }
    // Installed even without a "links" section, so the defaults are available in every run.
    engine_->SetService<game::MakerLinks>(links);
    // Headless runs only record the links they would open; a window installs its own opener.
    engine_->SetService<UrlOpener>(std::make_shared<RecordingUrlOpener>(&engine_->trace()));
}

void GameHost::InstallDeviceServices() {
    // Headless runs trace what a phone would hand to its system; a window replaces the
    // share sheet with the game's own panel and adds the clipboard.
    engine_->SetService<HostActivity>(std::make_shared<HostActivity>(&engine_->trace()));
    engine_->SetService<ShareSheet>(std::make_shared<RecordingShareSheet>(&engine_->trace()));
    // The scheduler gets the engine's local clock, the one the "clock" command moves, so scripted
    // time shifts apply to it as well.
    engine_->SetService<NotificationScheduler>(std::make_shared<FileNotificationScheduler>(
        (std::filesystem::path(dataDir_) / "notifications.json").string(), engine_->localClock()));
}

// Gives error messages a subject: the path of the settings file, or a plain word when the run has
// none.
std::string GameHost::settingsName() const {
    return configFile_.empty() ? std::string("settings") : configFile_;
}

bool GameHost::finishing() const {
    const HostActivity* activity = engine_->Service<HostActivity>();
    // Without a HostActivity the answer is false, so a loop that polls this keeps running.
    return activity && activity->finishing();
}

void GameHost::Start() {
    // The normal way in: the first scene of the build list does its own start-up.
    if (startScene_.empty()) {
        engine_->scenes().LoadScene(0);
        return;
    }
    // Entering a chosen scene skips scene 0, so the boot services are brought up here, before the
    // load, for the scene to find them.
    game::BootServices::BringUpWithoutHandOff(*engine_);
    engine_->scenes().LoadScene(startScene_);
}

}  // namespace sw
