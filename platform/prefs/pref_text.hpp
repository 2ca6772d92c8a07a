#pragma once

#include <optional>
#include <string>

#include "platform/prefs/pref_store.hpp"

namespace sw {

/// Parses a type word ("int", "float", "string"); nothing for anything else.
std::optional<PrefType> ParsePrefType(const std::string& word);

/// Parses `text` as a value of `type`: ints must fit 32 bits, floats must be finite, and
/// the whole text must be used. On failure returns nothing and says why in `error`.
std::optional<PrefValue> ParsePrefValue(PrefType type, const std::string& text, std::string& error);

}  // namespace sw
