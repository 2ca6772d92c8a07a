#pragma once

#include <string>

namespace sw::game {

/// Set-if-absent writes: store the value only when the key holds nothing of any type.
class RS_SetPrefsHash {
  public:
    static void SetHashPrefs_Int(const std::string& key, int value);
    static void SetHashPrefs_String(const std::string& key, const std::string& value);
    static void SetHashPrefs_Float(const std::string& key, float value);
    /// Whether the store holds `key` (of any type).
    static bool CheckHash(const std::string& key);
};

}  // namespace sw::game
