/*
 * Carries out the list, get, set and reset operations on the stored preferences. Each one opens
 * its own store on prefs.db, does a single job and returns the process exit status: 0 when done, 1
 * when a key has no value or the store refuses a change, 2 when the type or value given cannot be
 * parsed. Results go to standard output and errors to standard error, so a script can capture a
 * value without the messages.
 */
#include <filesystem>
#include <iostream>

#include "apps/stuntway/app_commands.hpp"
#include "frontend/headless/data_dir.hpp"
#include "platform/prefs/pref_text.hpp"
#include "platform/prefs/sqlite_pref_store.hpp"

namespace sw::app {
namespace {

// An explicit data directory wins over the default one. The store is built directly in the
// caller's variable and lives until that command returns.
SqlitePrefStore OpenStore(const AppOptions& options) {
    const std::string dir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    return SqlitePrefStore((std::filesystem::path(dir) / "prefs.db").string());
}

}  // namespace

int PrefsList(const AppOptions& options) {
    SqlitePrefStore store = OpenStore(options);
    for (const auto& [key, value] : store.List()) {
        std::cout << key << " " << PrefTypeName(TypeOf(value)) << " " << FormatPrefValue(value)
                  << "\n";
    }
    return 0;
}

int PrefsGet(const AppOptions& options, const std::string& key) {
    SqlitePrefStore store = OpenStore(options);
    auto value = store.Get(key);
    if (!value) {
        std::cerr << "stuntway prefs get: no value stored under \"" << key << "\"\n";
        return 1;
    }
    std::cout << FormatPrefValue(*value) << "\n";
    return 0;
}

int PrefsSet(const AppOptions& options, const std::string& key, const std::string& type,
             const std::string& value) {
    // Type and value are both parsed before the store is opened, so bad input returns 2 without
    // touching prefs.db. The type comes first because it decides how the value text is read.
    auto parsedType = ParsePrefType(type);
    if (!parsedType) {
        std::cerr << "stuntway prefs set: " << key << ": TYPE must be int, float or string, got \""
                  << type << "\"; nothing stored\n";
        return 2;
    }
    std::string error;
    auto parsed = ParsePrefValue(*parsedType, value, error);
    if (!parsed) {
        std::cerr << "stuntway prefs set: " << key << ": " << error << "; nothing stored\n";
        return 2;
    }
    SqlitePrefStore store = OpenStore(options);
    if (!store.Set(key, *parsed)) {
        // The store has logged the reason; the exit status is what scripts look at.
        std::cerr << "stuntway prefs set: " << key << ": the store refused the value ("
                  << (store.ReadOnly() ? store.ReadOnlyReason() : "see the error above")
                  << "); nothing stored\n";
        return 1;
    }
    return 0;
}

int PrefsReset(const AppOptions& options) {
    SqlitePrefStore store = OpenStore(options);
    // Counted before the deletion, since afterwards there would be nothing left to count for the
    // message.
    const std::size_t count = store.List().size();
    if (!store.DeleteAll()) {
        std::cerr << "stuntway prefs reset: the store refused ("
                  << (store.ReadOnly() ? store.ReadOnlyReason() : "see the error above")
                  << "); nothing removed\n";
        return 1;
    }
    std::cout << "removed " << count << " stored value" << (count == 1 ? "" : "s") << "\n";
    return 0;
}

}  // namespace sw::app
