/*
 * Seeds preference keys without replacing stored values. Each setter wraps its argument in a
 * PrefValue of the matching type and leaves the test for an existing key to SetIfAbsent, so
 * callers need not ask CheckHash first.
 */
#include "game/state/rs_set_prefs_hash.hpp"

#include "game/state/static_variables.hpp"
#include "platform/prefs/pref_store.hpp"

namespace sw::game {

void RS_SetPrefsHash::SetHashPrefs_Int(const std::string& key, int value) {
    StaticVariables::Store().SetIfAbsent(key, PrefValue{static_cast<std::int32_t>(value)});
}

void RS_SetPrefsHash::SetHashPrefs_String(const std::string& key, const std::string& value) {
    StaticVariables::Store().SetIfAbsent(key, PrefValue{value});
}

void RS_SetPrefsHash::SetHashPrefs_Float(const std::string& key, float value) {
    StaticVariables::Store().SetIfAbsent(key, PrefValue{value});
}

bool RS_SetPrefsHash::CheckHash(const std::string& key) {
    return StaticVariables::Store().HasKey(key);
}

}  // namespace sw::game
