#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace sw {

/// A stored preference: a 32-bit int, a float or a text.
using PrefValue = std::variant<std::int32_t, float, std::string>;

enum class PrefType { Int, Float, String };

PrefType TypeOf(const PrefValue& value);
/// "int", "float" or "string".
const char* PrefTypeName(PrefType type);
/// Text form used by traces and the `prefs` command: ints in decimal, floats in the
/// shortest form that reads back to the same float, texts as they are.
std::string FormatPrefValue(const PrefValue& value);

/// Persistent map from text keys to typed values. Every set is durable when it returns;
/// nothing is batched. Reads with a type other than the stored one return the default.
class PrefStore {
  public:
    using SetListener = std::function<void(const std::string& key, const PrefValue& value)>;

    virtual ~PrefStore() = default;

    /// The stored value of `key`, whatever its type, or nothing.
    virtual std::optional<PrefValue> Get(const std::string& key) const = 0;
    /// Stores `value` under `key`, replacing any value of any type; committed on return.
    /// False when the store refused it (a full disk, a read-only file): nothing changed,
    /// the log says why, and no listener hears of it.
    bool Set(const std::string& key, const PrefValue& value);
    /// True when `key` holds a value of any type.
    virtual bool HasKey(const std::string& key) const = 0;
    /// False when the store refused (the log says why).
    virtual bool DeleteKey(const std::string& key) = 0;
    /// False when the store refused (the log says why).
    virtual bool DeleteAll() = 0;
    /// Every stored key and value, sorted by key.
    virtual std::vector<std::pair<std::string, PrefValue>> List() const = 0;

    std::int32_t GetInt(const std::string& key, std::int32_t fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& fallback = {}) const;

    bool SetInt(const std::string& key, std::int32_t value) { return Set(key, PrefValue{value}); }
    bool SetFloat(const std::string& key, float value) { return Set(key, PrefValue{value}); }
    bool SetString(const std::string& key, const std::string& value) {
        return Set(key, PrefValue{value});
    }
    /// Stores `value` only when `key` holds nothing yet (of any type); true when it stored.
    bool SetIfAbsent(const std::string& key, const PrefValue& value);

    /// Observers hear every typed set after it is committed (traces, tools); never a set
    /// the store refused.
    int AddSetListener(SetListener listener);
    void RemoveSetListener(int id);

  protected:
    /// Implementations store the value durably before returning; false when they could not.
    virtual bool Write(const std::string& key, const PrefValue& value) = 0;

  private:
    std::vector<std::pair<int, SetListener>> listeners_;
    int nextListenerId_ = 1;
};

}  // namespace sw
