// The stuntway executable: the game, the headless runner and the maintenance commands.
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "apps/stuntway/app_commands.hpp"
#include "apps/stuntway/time_checks.hpp"

// Describes the options, parses once, then hands over to one command or to the game. The described
// options write into `options` and the strings below, so these must outlive the parse.
int main(int argc, char** argv) {
    sw::app::AppOptions options;
    CLI::App app{"Stuntway: a 3D stunt-driving game"};
    app.set_version_flag("--version", std::string("stuntway ") + STUNTWAY_VERSION);
    // At most one sub-command; with none, control falls through to RunGame at the end.
    app.require_subcommand(0, 1);
    // Common options work before or after a sub-command: `stuntway play --level 2 --data-dir D`.
    app.fallthrough();

    app.add_option("--data-dir", options.dataDir,
                   "Player data folder (default $XDG_DATA_HOME/stuntway)");
    app.add_option("--config", options.configFile, "JSON settings file")->check(CLI::ExistingFile);
    app.add_flag("--fullscreen", options.fullscreen, "Desktop-sized borderless window");
    app.add_option("--window", options.window, "Window size WxH (default 1280x720)");
    app.add_flag("--headless", options.headless, "Run without a window on the virtual clock");
    app.add_option("--seconds", options.seconds, "Headless: seconds of frame time to run")
        ->check(sw::app::SpanOfSeconds());
    app.add_option("--frame-dt", options.frameDt, "Headless: frame time in seconds (default 1/60)")
        ->check(sw::app::FrameTime());
    app.add_option("--script", options.scriptFile, "Headless: automation script to run")
        ->check(CLI::ExistingFile);
    app.add_flag("--trace", options.trace, "Print one line per observable event");
    app.add_option("--screenshot-at", options.screenshotAt,
                   "Window: save a PNG after SECONDS of frame time (repeatable)")
        ->type_name("SECONDS FILE")
        ->expected(1, 64);
    app.add_option("--exit-after", options.exitAfter, "Window: quit after SECONDS of frame time")
        ->check(sw::app::SpanOfSeconds());
    // Has no check attached, unlike `--network`, so whatever text is typed is stored in the
    // options unjudged by the parser.
    app.add_option("--remote", options.remote,
                   "Scripted remote configuration: none, ok@S, fail@S, throttled@S or pending@S");

    app.add_option("--ads", options.ads,
                   "Scripted ad network: fill, nofill, noreward or late@S (default: the "
                   "simulated network of the settings file)");
    app.add_option("--network", options.network, "Network reachability: on, off or auto")
        ->check(CLI::IsMember({"on", "off", "auto"}));
    app.add_option("--scene", options.scene,
                   "Start in this scene of the build list (e.g. MenuSample), with the "
                   "persistent services up");

    CLI::App* prefs = app.add_subcommand("prefs", "Read and change the stored preferences");
    // Naming `prefs` alone is a parse error, so one of the four commands below is present by the
    // time the dispatch runs.
    prefs->require_subcommand(1);
    prefs->add_subcommand("list", "Every stored key with its type and value");
    std::string getKey;
    prefs->add_subcommand("get", "Print the value stored under KEY")
        ->add_option("KEY", getKey)
        ->required();
    std::string setKey, setType, setValue;
    CLI::App* set = prefs->add_subcommand("set", "Store VALUE under KEY as int, float or string");
    // Positional arguments are filled in the order they are added here: KEY, TYPE, VALUE.
    set->add_option("KEY", setKey)->required();
    set->add_option("TYPE", setType, "int, float or string")->required();
    set->add_option("VALUE", setValue)->required();
    prefs->add_subcommand("reset", "Remove every stored value");

    // Has to come before the parse, or the extra commands would be unknown words. The program name
    // is skipped because only the words after it can name a command.
    sw::app::RegisterExtraCommands(app, options, std::vector<std::string>(argv + 1, argv + argc));

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports help and version requests through this exception as well. `exit` prints
        // the fitting text and returns 0 for those, and a non-zero code for real errors.
        return app.exit(e);
    }

    // Commands report trouble by throwing, for example a settings file that cannot be used; it
    // ends here as one line on stderr and status 1.
    try {
        if (prefs->parsed()) {
            if (prefs->got_subcommand("list")) return sw::app::PrefsList(options);
            if (prefs->got_subcommand("get")) return sw::app::PrefsGet(options, getKey);
            if (prefs->got_subcommand("set"))
                return sw::app::PrefsSet(options, setKey, setType, setValue);
            if (prefs->got_subcommand("reset")) return sw::app::PrefsReset(options);
        }
        // A status of 0 or more means an extra command ran and its status becomes the program's
        // own. The value -1 means none was given, so the game starts.
        if (int code = sw::app::RunExtraCommands(app, options); code >= 0) return code;
        return sw::app::RunGame(options);
    } catch (const std::exception& e) {
        std::cerr << "stuntway: " << e.what() << "\n";
        return 1;
    }
}
