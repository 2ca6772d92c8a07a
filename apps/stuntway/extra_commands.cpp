#include "apps/stuntway/extra_commands.hpp"

#include <CLI/CLI.hpp>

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

void RegisterExtraCommands(CLI::App& app, AppOptions& options) {
    for (auto& r : All()) r.run = r.make(app, options);
}

int RunExtraCommands(CLI::App& app, const AppOptions& options) {
    for (auto& r : All()) {
        if (app.got_subcommand(r.name) && r.run) return r.run(options);
    }
    return -1;
}

}  // namespace sw::app
