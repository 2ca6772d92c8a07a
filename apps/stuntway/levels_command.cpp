// `stuntway levels check` and `stuntway levels autoplay`: the level designer's tools, the
// checker over the level files and every level driven by the autopilot with every vehicle.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "apps/stuntway/extra_commands.hpp"
#include "apps/stuntway/level_autoplay.hpp"
#include "frontend/headless/data_dir.hpp"
#include "game/scenes/level_checker.hpp"

namespace sw::app {
namespace {

namespace fs = std::filesystem;

// Counts up from 1.json and stops at the first number missing, so 1, 2 and 4 give two files. The
// number of files is also the vehicle count for autoplay, whose indices run from 0 to that count
// minus one.
std::vector<std::string> VehicleFiles() {
    std::vector<std::string> files;
    for (int n = 1;; ++n) {
        const fs::path file = fs::path(GameDataRoot()) / "vehicles" / (std::to_string(n) + ".json");
        if (!fs::exists(file)) break;
        files.push_back(file.string());
    }
    return files;
}

std::vector<std::string> AllLevelFiles() {
    std::vector<std::string> files;
    const fs::path root = fs::path(GameDataRoot()) / "levels";
    // Iterating over a missing folder would throw. Returning an empty list lets RunCheck print its
    // own message instead.
    if (!fs::is_directory(root)) return files;
    for (const auto& folder : fs::directory_iterator(root)) {
        if (!folder.is_directory()) continue;
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            const std::string name = entry.path().filename().string();
            // Exactly two digits are required: `level07.json` is taken, `level7.json` is not. Only
            // folders directly under `levels` are searched.
            if (std::regex_match(name, std::regex(R"(level\d\d\.json)")))
                files.push_back(entry.path().string());
        }
    }
    // Directory iteration has no fixed order, so sorting the paths keeps the report the same from
    // run to run.
    std::sort(files.begin(), files.end());
    return files;
}

int RunCheck(const std::vector<std::string>& named) {
    // Files named on the command line replace the shipped set entirely.
    const std::vector<std::string> files = named.empty() ? AllLevelFiles() : named;
    if (files.empty()) {
        std::cerr << "stuntway levels check: no level files under " << GameDataRoot()
                  << "/levels\n";
        return 1;
    }
    game::LevelChecker::Limits limits;
    const float fastest = game::LevelChecker::FastestVehicle(VehicleFiles());
    // The checker's built-in top speed stays in force when no positive speed comes back from the
    // vehicle files. The limit must be settled before the checker is built from it on the next
    // line.
    if (fastest > 0.0f) limits.topSpeed = fastest;
    const game::LevelChecker checker(limits);
    std::size_t problems = 0, bad = 0;
    for (const std::string& file : files) {
        const auto found = checker.CheckFile(file);
        for (const auto& p : found) std::cout << p.Text() << "\n";
        problems += found.size();
        // Counts files, while `problems` counts findings: three problems in one file and none in
        // another print as 3 problems in 1 file.
        bad += found.empty() ? 0 : 1;
    }
    std::cout << files.size() << " level" << (files.size() == 1 ? "" : "s")
              << " checked for vehicles up to " << limits.topSpeed << " m/s: " << problems
              << " problem" << (problems == 1 ? "" : "s") << " in " << bad << " file"
              << (bad == 1 ? "" : "s") << "\n";
    return problems == 0 ? 0 : 1;
}

const bool kLevels = AddExtraCommand("levels", [](CLI::App& app, AppOptions&) {
    CLI::App* levels = app.add_subcommand("levels", "Level tools: check the files, drive them all");
    levels->require_subcommand(1);
    // Shared, like `autoplay` below, because CLI11 writes into these objects when main parses,
    // long after this function has returned. The returned lambda holds both pointers.
    auto files = std::make_shared<std::vector<std::string>>();
    CLI::App* check =
        levels->add_subcommand("check", "Check level files (all shipped levels by default)");
    check->add_option("files", *files, "Level files to check");
    auto autoplay = std::make_shared<AutoplayOptions>();
    CLI::App* play =
        levels->add_subcommand("autoplay", "Drive levels with the autopilot, each vehicle in turn");
    play->add_option("--levels", autoplay->levels, "Level range A-B or one level N (default 1-50)");
    play->add_option("--vehicles", autoplay->vehicles,
                     "all, or a comma-separated list of vehicle indices");
    // An explicit 0 is refused by the check, so the zero that stands for one run per core is
    // reached only by leaving the option out.
    play->add_option("--jobs", autoplay->jobs, "Runs at a time (default: the machine's cores)")
        ->check(CLI::PositiveNumber);
    play->add_option("--chart", autoplay->chart,
                     "PNG file for the par-time chart (default levels-par.png)");
    play->add_option("--max-seconds", autoplay->maxSeconds,
                     "Game seconds a run may take (default 180)")
        ->check(CLI::PositiveNumber);
    return [files, autoplay, check, play](const AppOptions& parsed) {
        if (check->parsed()) return RunCheck(*files);
        // The vehicle files are counted when the command runs, so `--vehicles` is checked against
        // the data folder as it is at that moment.
        if (play->parsed())
            return RunAutoplay(*autoplay, parsed, static_cast<int>(VehicleFiles().size()));
        return 1;
    };
});

}  // namespace
}  // namespace sw::app
