#include "apps/stuntway/extra_commands.hpp"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace sw::app {
namespace {

struct Registered {
    std::string name;
    ExtraCommand make;
    std::function<int(const AppOptions&)> run;
};

std::vector<Registered>& All() {
    static std::vector<Registered> all;
    return all;
}

}  // namespace

bool AddExtraCommand(const char* name, ExtraCommand command) {
    All().push_back({name, std::move(command), {}});
    return true;
}

namespace {

bool Names(const std::vector<std::string>& words, const std::string& name) {
    return std::find(words.begin(), words.end(), name) != words.end();
}

bool AsksForHelp(const std::vector<std::string>& words) {
    return std::any_of(words.begin(), words.end(),
                       [](const std::string& w) { return w == "-h" || w.starts_with("--help"); });
}

}  // namespace

void RegisterExtraCommands(CLI::App& app, AppOptions& options,
                           const std::vector<std::string>& words) {
    // A word may name a command and be an option's value as well (`--data-dir levels`):
    // such a command is added too, and is simply not run. Help and a line naming none (a
    // typo, the game itself) get them all, so what they print and refuse is unchanged.
    const bool some = !AsksForHelp(words) &&
                      std::any_of(All().begin(), All().end(),
                                  [&](const Registered& r) { return Names(words, r.name); });
    for (auto& r : All()) {
        if (!some || Names(words, r.name)) r.run = r.make(app, options);
    }
}

int RunExtraCommands(CLI::App& app, const AppOptions& options) {
    for (auto& r : All()) {
        if (r.run && app.got_subcommand(r.name)) return r.run(options);
    }
    return -1;
}

}  // namespace sw::app
