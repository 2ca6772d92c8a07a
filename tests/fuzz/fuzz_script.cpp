// Automation scripts, line by line, against a headless engine with the game's scenes.
// Time-advancing lines are held to a few seconds each so an input stays quick to run; the
// limits of wait and frames themselves are the runner's and are tested on their own.
#include <sstream>
#include <string>

#include "frontend/headless/headless_runner.hpp"
#include "frontend/headless/script_driver.hpp"
#include "fuzz_target.hpp"
#include "game/scenes/game_scenes.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"

namespace {

bool TooSlow(const std::vector<std::string>& words) {
    if (words.empty()) return false;
    const std::string& command = words[0];
    if (command != "wait" && command != "frames" && command != "drive" && command != "brake") {
        return false;
    }
    for (std::size_t i = 1; i < words.size(); ++i) {
        char* end = nullptr;
        const double value = std::strtod(words[i].c_str(), &end);
        if (end != words[i].c_str() && !(value <= 5.0 || (command == "frames" && value <= 300))) {
            return true;
        }
    }
    return false;
}

}  // namespace

SW_FUZZ_TARGET("script") {
    sw::Log::SetStderrEnabled(false);
    sw::Engine engine;
    sw::game::RegisterGameScenes(engine.scenes());
    sw::HeadlessRunner runner(engine);
    std::ostringstream out;
    sw::ScriptDriver driver(engine, runner, out);
    std::istringstream lines(sw::fuzz::Text(data, size));
    std::string line;
    for (int count = 0; count < 16 && std::getline(lines, line); ++count) {
        try {
            if (TooSlow(sw::SplitScriptLine(line))) continue;
            driver.RunLine(line);
        } catch (const sw::ScriptError&) {
        } catch (const std::invalid_argument&) {
        }
    }
    return 0;
}
