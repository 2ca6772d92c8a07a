// `stuntway ads simulate`: simulated player sessions against the ad rules of a remote
// configuration document, reported per page, per action and per rewarded offer.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "apps/stuntway/extra_commands.hpp"
#include "frontend/headless/data_dir.hpp"
#include "game/bot/ad_rule_simulator.hpp"
#include "platform/core/field_traits.hpp"
#include "platform/core/log.hpp"
#include "platform/services/local_remote_config.hpp"

namespace sw::app {
namespace {

// Values the command line fills in. The shared instance made in kAds is bound to the CLI11
// options, so it has to stay at one address until parsing is over.
struct SimulateOptions {
    game::AdSimulationDef def;
    std::string remoteFile;
};

// Returns the parsed key/value pairs, or throws with the file name in front of the parser's own
// error text, so the caller needs no return code.
std::map<std::string, std::string> ReadRemote(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot open remote configuration " + file);
    std::stringstream text;
    text << in.rdbuf();
    std::map<std::string, std::string> values;
    std::string error;
    if (!LocalRemoteConfig::ParseDocument(text.str(), values, error))
        throw std::runtime_error(file + ": " + error);
    return values;
}

// Takes its options by value: the default path and the network settings filled in below change
// this copy, not the instance bound to the command line.
int RunSimulate(SimulateOptions options, const AppOptions& app) {
    if (options.remoteFile.empty())
        options.remoteFile =
            (std::filesystem::path(GameDataRoot()) / "remote" / "remote_config.json").string();
    if (!app.configFile.empty()) {
        std::ifstream in(app.configFile);
        // The last two arguments let the parser throw on bad JSON and accept comments in the
        // settings file.
        const Json config = Json::parse(in, nullptr, true, true);
        try {
            options.def.network = ReadAdNetworkSettings(config, options.def.network);
        } catch (const std::exception& e) {
            throw std::runtime_error(app.configFile + ": " + e.what());
        }
    }
    // Read before logging is switched off, so anything logged while loading still reaches stderr.
    const auto remote = ReadRemote(options.remoteFile);
    // Thousands of turns would each log a line; the report is what counts here.
    Log::SetStderrEnabled(false);
    game::AdSimulationReport report;
    try {
        report = game::AdRuleSimulator::Run(options.def, remote);
    } catch (const std::exception& e) {
        // Logging has to come back on this path too, or the rest of the process would stay silent
        // after a failed simulation. The rethrow names the document whose rules were being run.
        Log::SetStderrEnabled(true);
        throw std::runtime_error(options.remoteFile + ": " + e.what());
    }
    Log::SetStderrEnabled(true);
    std::cout << "ad rules of " << options.remoteFile << "\n\n"
              << report.Table() << "\n"
              << report.Json() << "\n";
    return 0;
}

// Runs during static initialisation, before main, and only records the lambda. The options are
// added later, when RegisterExtraCommands calls it.
const bool kAds = AddExtraCommand("ads", [](CLI::App& app, AppOptions&) {
    auto options = std::make_shared<SimulateOptions>();
    CLI::App* ads = app.add_subcommand("ads", "Ad tools");
    ads->require_subcommand(1);
    CLI::App* sim = ads->add_subcommand("simulate", "Play simulated sessions against the ad rules");
    // This reference points into the object owned by `options`. The returned lambda captures that
    // shared pointer, which keeps the bound fields alive after this function returns.
    game::AdSimulationDef& d = options->def;
    sim->add_option("--sessions", d.sessions, "Player sessions to simulate (default 100)")
        ->check(CLI::Range(1, 100000));
    sim->add_option("--remote-file", options->remoteFile,
                    "Remote configuration document (default: the embedded one)")
        ->check(CLI::ExistingFile);
    sim->add_option("--seed", d.seed, "Seed of the players' choices (default 1)");
    sim->add_option("--win-rate", d.winRate, "Share of runs that finish (default 0.7)")
        ->check(CLI::Range(0.0, 1.0));
    sim->add_option("--revive-rate", d.reviveVideoRate,
                    "Share of revive offers taken (default 0.5)")
        ->check(CLI::Range(0.0, 1.0));
    sim->add_option("--double-rate", d.doubleCoinsRate,
                    "Share of double-coins offers taken (default 0.4)")
        ->check(CLI::Range(0.0, 1.0));
    return [options, ads, sim](const AppOptions& parsed) {
        if (!sim->parsed()) return 1;
        return RunSimulate(*options, parsed);
    };
});

}  // namespace
}  // namespace sw::app
