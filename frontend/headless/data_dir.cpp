#include "frontend/headless/data_dir.hpp"

#include <cstdlib>
#include <filesystem>

#ifndef STUNTWAY_DATA_DIR
#define STUNTWAY_DATA_DIR "data"
#endif

namespace sw {

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return (std::filesystem::path(xdg) / "stuntway").string();
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return (std::filesystem::path(home) / ".local" / "share" / "stuntway").string();
    }
    return (std::filesystem::current_path() / "stuntway-data").string();
}

std::string GameDataRoot() {
    if (const char* env = std::getenv("STUNTWAY_DATA"); env && *env) return env;
    return STUNTWAY_DATA_DIR;
}

}  // namespace sw
