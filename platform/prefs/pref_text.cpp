/*
 * Turns a type word into a PrefType, and text into a value of a given type. Failure gives an empty
 * optional, and ParsePrefValue writes `error` only then.
 */
#include "platform/prefs/pref_text.hpp"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace sw {

std::optional<PrefType> ParsePrefType(const std::string& word) {
    if (word == "int") return PrefType::Int;
    if (word == "float") return PrefType::Float;
    if (word == "string") return PrefType::String;
    return std::nullopt;
}

std::optional<PrefValue> ParsePrefValue(PrefType type, const std::string& text,
                                        std::string& error) {
    switch (type) {
        case PrefType::String:
            return PrefValue{text};
        case PrefType::Int: {
            char* end = nullptr;
            // strtoll never clears errno, so a stale ERANGE would reject a good number.
            errno = 0;
            long long v = std::strtoll(text.c_str(), &end, 10);
            // Empty text leaves `end` on the terminator, like a full parse, hence its own test.
            // 2147483648 fits long long, so only the range check rejects it.
            if (text.empty() || *end != '\0' || errno == ERANGE ||
                v < std::numeric_limits<std::int32_t>::min() ||
                v > std::numeric_limits<std::int32_t>::max()) {
                error = "\"" + text + "\" is not a 32-bit whole number";
                return std::nullopt;
            }
            return PrefValue{static_cast<std::int32_t>(v)};
        }
        case PrefType::Float: {
            char* end = nullptr;
            errno = 0;
            float v = std::strtof(text.c_str(), &end);
            // "inf" and "nan" parse without ERANGE, so isfinite has to reject them.
            if (text.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(v)) {
                error = "\"" + text + "\" is not a finite number";
                return std::nullopt;
            }
            return PrefValue{v};
        }
    }
    error = "unknown type";
    return std::nullopt;
}

}  // namespace sw
