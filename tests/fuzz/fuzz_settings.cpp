// The settings file (`--config`), read by the game host as at every start.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "frontend/headless/game_host.hpp"
#include "fuzz_target.hpp"
#include "platform/core/log.hpp"

SW_FUZZ_TARGET("settings") {
    const std::string config = (sw::fuzz::ScratchFolder() / "settings.json").string();
    std::ofstream(config, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Never started: nothing is fetched from a URL the input may name.
    try {
        sw::HostOptions options;
        options.dataDir = (sw::fuzz::ScratchFolder() / "data").string();
        options.configFile = config;
        options.memoryPrefs = true;
        sw::GameHost host(options);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
