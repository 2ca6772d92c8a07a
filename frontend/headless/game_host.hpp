#pragma once

#include <memory>
#include <string>

#include "platform/core/engine.hpp"
#include "platform/core/field_traits.hpp"

namespace sw {

struct HostOptions {
    std::string dataDir;     ///< player data: prefs.db, stuntway.log; created when missing
    std::string configFile;  ///< optional JSON settings; empty for the built-in defaults
    bool memoryPrefs = false;
    /// Remote configuration: empty for the configured (or embedded) document, else a
    /// scripted outcome: "none", "ok@T", "fail@T", "throttled@T", "pending@T".
    std::string remote;
    /// Makes every clip on worker threads from the start (a window that plays them soon);
    /// otherwise each clip is made the first time something asks for it.
    bool prepareAudioEarly = false;
    /// Ad network: empty for the local simulated network of the settings file, else the
    /// scripted fake: "fill", "nofill", "noreward" or "late@SECONDS".
    std::string ads;
    /// The player closes full-screen ads (a window); otherwise they close by themselves
    /// when their time is over, so a headless run plays through them.
    bool playerClosesAds = false;
    /// Network reachability: "on", "off", or empty for the settings file's "network"
    /// ("on" unless it says otherwise; "auto" asks the machine's interfaces).
    std::string network;
    /// Start in this scene of the build list, with the persistent services brought up
    /// without the boot's hand-off; empty starts with the boot scene.
    std::string startScene;
    /// With neither --network nor the settings' "network": ask the machine's interfaces (a
    /// window) rather than count the network as up (a repeatable headless run).
    bool probeNetwork = false;
};

/// The engine set up to run the game: the file preference store and the log file in the
/// data directory, the configuration, and the game's scene list. Both front ends use it.
class GameHost {
  public:
    /// Throws std::runtime_error with a message for the player when the data directory or
    /// the configuration cannot be used.
    explicit GameHost(const HostOptions& options);
    ~GameHost();

    Engine& engine() { return *engine_; }
    const Json& config() const { return config_; }
    const std::string& dataDir() const { return dataDir_; }

    /// The game asked to quit (the exit page's Yes): the front end leaves its loop.
    bool finishing() const;

    /// Queues the first scene (build index 0, or the chosen start scene) for the first frame.
    void Start();

  private:
    void InstallRemoteConfig(const std::string& outcomeText);
    void InstallAnalytics(bool inMemory);
    void InstallAds(const HostOptions& options);
    void InstallLinks();
    void InstallDeviceServices();
    void ApplyNetwork(const std::string& network);

    std::string settingsName() const;

    std::string dataDir_;
    std::string configFile_;
    std::string startScene_;
    bool probeNetwork_ = false;
    Json config_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace sw
