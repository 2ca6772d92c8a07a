#include "platform/prefs/pref_store.hpp"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace sw {

PrefType TypeOf(const PrefValue& value) {
    switch (value.index()) {
        case 0:
            return PrefType::Int;
        case 1:
            return PrefType::Float;
        default:
            return PrefType::String;
    }
}

const char* PrefTypeName(PrefType type) {
    switch (type) {
        case PrefType::Int:
            return "int";
        case PrefType::Float:
            return "float";
        case PrefType::String:
            return "string";
    }
    return "string";
}

std::string FormatPrefValue(const PrefValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    // 24 characters hold the longest int32 and the longest shortest-form float
    // ("-1.17549435e-38" and the like).
    char buffer[24];
    std::to_chars_result result;
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        result = std::to_chars(buffer, buffer + sizeof buffer, *number);
    } else {
        // Without a format or precision, to_chars gives the shortest text that reads back
        // to the same float, so traces compare equal exactly when the values do.
        result = std::to_chars(buffer, buffer + sizeof buffer, std::get<float>(value));
    }
    if (result.ec != std::errc{}) return "?";
    return std::string(buffer, result.ptr);
}

bool PrefStore::Set(const std::string& key, const PrefValue& value) {
    if (!Write(key, value)) return false;
    // A listener may add or remove listeners while it runs; walk a copy.
    const auto listeners = listeners_;
    for (const auto& [id, listener] : listeners) listener(key, value);
    return true;
}

std::int32_t PrefStore::GetInt(const std::string& key, std::int32_t fallback) const {
    const std::optional<PrefValue> value = Get(key);
    if (!value) return fallback;
    const auto* number = std::get_if<std::int32_t>(&*value);
    return number ? *number : fallback;
}

float PrefStore::GetFloat(const std::string& key, float fallback) const {
    const std::optional<PrefValue> value = Get(key);
    if (!value) return fallback;
    const auto* number = std::get_if<float>(&*value);
    return number ? *number : fallback;
}

std::string PrefStore::GetString(const std::string& key, const std::string& fallback) const {
    std::optional<PrefValue> value = Get(key);
    if (!value) return fallback;
    auto* text = std::get_if<std::string>(&*value);
    return text ? std::move(*text) : fallback;
}

bool PrefStore::SetIfAbsent(const std::string& key, const PrefValue& value) {
    if (HasKey(key)) return false;
    return Set(key, value);
}

int PrefStore::AddSetListener(SetListener listener) {
    const int id = nextListenerId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void PrefStore::RemoveSetListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace sw
