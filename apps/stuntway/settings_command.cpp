// `stuntway settings`: the desktop player's own settings (keys, steering, view, volumes,
// window, quality) in settings.json of the data directory. The menu's settings page shares
// the volumes, the quality and the chase view; the keys, the steering and the window are
// set only here.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "apps/stuntway/extra_commands.hpp"
#include "frontend/desktop/desktop_settings.hpp"
#include "frontend/headless/data_dir.hpp"

namespace sw::app {
namespace {

// Filled by the parser: get sets only the name, set fills both, and list and reset leave both
// empty.
struct SettingsOptions {
    std::string name;
    std::string value;
};

// Creates the directory for every subcommand, list and get included, so that a later save has
// somewhere to go. A failure throws, which is why Run calls this inside its try block.
std::string SettingsPath(const AppOptions& app) {
    const std::string dir = app.dataDir.empty() ? DefaultDataDir() : app.dataDir;
    std::filesystem::create_directories(dir);
    return DesktopSettings::PathIn(dir);
}

int Run(const std::string& what, const SettingsOptions& o, const AppOptions& app) {
    try {
        const std::string path = SettingsPath(app);
        DesktopSettings settings = DesktopSettings::Load(path);
        if (what == "list") {
            for (const std::string& line : settings.List()) std::cout << line << "\n";
            return 0;
        }
        if (what == "get") {
            for (const std::string& line : settings.List()) {
                // The "=" is part of the match so that a name must be complete: "keys" does not
                // match "keys.gas=W". Searching backwards from position 0 tests only the start of
                // the line.
                if (line.rfind(o.name + "=", 0) == 0) {
                    // Skips the name and its "=", so any further "=" in the value is kept.
                    std::cout << line.substr(o.name.size() + 1) << "\n";
                    return 0;
                }
            }
            std::cerr << "stuntway settings get: no setting \"" << o.name << "\"\n";
            return 1;
        }
        if (what == "set") {
            // A value refused by an exception here leaves before Save, so the file keeps its old
            // contents.
            settings.Set(o.name, o.value);
            settings.Save(path);
            return 0;
        }
        // Whatever was not handled above ends up here and overwrites the stored settings with
        // defaults, so a new subcommand needs its own branch before this line.
        DesktopSettings{}.Save(path);  // reset
        return 0;
    } catch (const std::invalid_argument& e) {
        // This handler must precede the general one, which would otherwise catch the same
        // exception and return 1 instead of 2.
        std::cerr << "stuntway settings " << what << ": " << e.what() << "; nothing changed\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "stuntway settings " << what << ": " << e.what() << "\n";
        return 1;
    }
}

const bool kSettings = AddExtraCommand("settings", [](CLI::App& app, AppOptions&) {
    auto options = std::make_shared<SettingsOptions>();
    // The subcommand callbacks write this during parsing, and the returned function reads it
    // afterwards.
    auto chosen = std::make_shared<std::string>();
    CLI::App* sub = app.add_subcommand(
        "settings",
        "The desktop player's settings: keys, steering, view, volumes, window, quality");
    // Exactly one subcommand is required, so Run is not reached with an empty choice.
    sub->require_subcommand(1);
    sub->add_subcommand("list", "Every setting and its value")->callback([chosen] {
        *chosen = "list";
    });
    CLI::App* get = sub->add_subcommand("get", "One setting's value");
    get->add_option("NAME", options->name, "Setting name, e.g. camera or keys.gas")->required();
    get->callback([chosen] { *chosen = "get"; });
    CLI::App* set = sub->add_subcommand("set", "Change one setting (checked, stored at once)");
    set->add_option("NAME", options->name, "Setting name, e.g. camera or keys.gas")->required();
    set->add_option("VALUE", options->value, "New value (an empty key name unbinds)")->required();
    set->callback([chosen] { *chosen = "set"; });
    sub->add_subcommand("reset", "Every setting back to its default")->callback([chosen] {
        *chosen = "reset";
    });
    return [options, chosen](const AppOptions& parsed) { return Run(*chosen, *options, parsed); };
});

}  // namespace
}  // namespace sw::app
