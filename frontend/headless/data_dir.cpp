#include "frontend/headless/data_dir.hpp"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace sw {
namespace fs = std::filesystem;

namespace {

fs::path ExecutableDir() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self.parent_path();
}

// A data folder is recognised by what every run needs first: the vehicles and the levels.
bool LooksLikeGameData(const fs::path& dir) {
    std::error_code ec;
    return fs::is_directory(dir / "levels", ec) && fs::is_directory(dir / "vehicles", ec);
}

std::vector<std::string> GameDataCandidates(const std::string& executableDir) {
    const fs::path exe(executableDir);
    return {
        (exe / "data").string(),                                // beside the binary
        (exe / ".." / "share" / "stuntway" / "data").string(),  // an install prefix
        (exe / ".." / "data").string(),  // a tool or test one folder down a build tree
    };
}

}  // namespace

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return (fs::path(xdg) / "stuntway").string();
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return (fs::path(home) / ".local" / "share" / "stuntway").string();
    }
    return (fs::current_path() / "stuntway-data").string();
}

std::string GameDataRoot() {
    if (const char* env = std::getenv("STUNTWAY_DATA"); env && *env) return env;
    const fs::path exe = ExecutableDir();
    if (!exe.empty()) {
        for (const std::string& dir : GameDataCandidates(exe.string())) {
            if (LooksLikeGameData(dir)) return fs::weakly_canonical(dir).string();
        }
    }
    // Nothing found: the relative name, so the error that follows names a path to look at.
    return "data";
}

}  // namespace sw
