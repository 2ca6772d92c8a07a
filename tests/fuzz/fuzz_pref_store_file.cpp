// A prefs.db of any bytes: opened as at start (moved aside when it is not a store), then
// listed and written as the game would.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "fuzz_target.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/sqlite_pref_store.hpp"

SW_FUZZ_TARGET("pref_store_file") {
    sw::Log::SetStderrEnabled(false);
    std::string pattern =
        (std::filesystem::temp_directory_path() / "stuntway-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return 0;
    const std::filesystem::path folder(pattern);
    const std::string path = (folder / "prefs.db").string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    try {
        sw::SqlitePrefStore store(path);
        for (const auto& [key, value] : store.List()) store.Get(key);
        store.SetInt("TotalCoins", 5);
        store.GetString("LevelsStamp");
    } catch (const std::runtime_error&) {
    }
    std::filesystem::remove_all(folder);
    return 0;
}
