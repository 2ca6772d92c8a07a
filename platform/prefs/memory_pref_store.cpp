/*
 * Keeps preferences in a map in memory, where writes and deletes have no refusal path and report
 * true.
 */
#include "platform/prefs/memory_pref_store.hpp"

namespace sw {

std::optional<PrefValue> MemoryPrefStore::Get(const std::string& key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

bool MemoryPrefStore::HasKey(const std::string& key) const {
    return values_.contains(key);
}

// True even for an absent key, since false means the store refused.
bool MemoryPrefStore::DeleteKey(const std::string& key) {
    values_.erase(key);
    return true;
}

bool MemoryPrefStore::DeleteAll() {
    values_.clear();
    return true;
}

std::vector<std::pair<std::string, PrefValue>> MemoryPrefStore::List() const {
    return {values_.begin(), values_.end()};
}

// Replaces the whole variant, so the stored type may change too.
bool MemoryPrefStore::Write(const std::string& key, const PrefValue& value) {
    values_.insert_or_assign(key, value);
    return true;
}

}  // namespace sw
