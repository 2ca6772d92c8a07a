#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/prefs/pref_store.hpp"

namespace sw {

/// A preference store that lives only as long as the object: tests and throwaway runs.
class MemoryPrefStore final : public PrefStore {
  public:
    /// The stored value of `key`, whatever its type, or nothing.
    std::optional<PrefValue> Get(const std::string& key) const override;
    /// True when `key` holds a value of any type.
    bool HasKey(const std::string& key) const override;
    /// Removes `key`; nothing happens when it is absent.
    bool DeleteKey(const std::string& key) override;
    /// Removes every key.
    bool DeleteAll() override;
    /// Every stored key and value, sorted by key bytes.
    std::vector<std::pair<std::string, PrefValue>> List() const override;

  protected:
    bool Write(const std::string& key, const PrefValue& value) override;

  private:
    // std::map orders keys byte by byte, the same order the SQLite store lists them in.
    std::map<std::string, PrefValue> values_;
};

}  // namespace sw
