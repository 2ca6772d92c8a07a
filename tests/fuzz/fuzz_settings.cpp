// The settings file (`--config`), read by the game host as at every start.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "frontend/headless/game_host.hpp"
#include "fuzz_target.hpp"
#include "platform/core/log.hpp"

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "stuntway-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        sw::Log::SetStderrEnabled(false);
        return std::filesystem::path(pattern);
    }();
    return folder;
}

}  // namespace

SW_FUZZ_TARGET("settings") {
    const std::string config = (Folder() / "settings.json").string();
    std::ofstream(config, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Never started: nothing is fetched from a URL the input may name.
    try {
        sw::HostOptions options;
        options.dataDir = (Folder() / "data").string();
        options.configFile = config;
        options.memoryPrefs = true;
        sw::GameHost host(options);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
