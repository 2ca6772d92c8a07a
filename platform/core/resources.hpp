#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace sw {

/// Named resources of any type (blueprints, materials, textures, clips). A type may have
/// a loader that is asked for names not yet present.
class Resources {
  public:
    template <class T>
    void Add(const std::string& name, std::shared_ptr<T> resource) {
        items_[Key{std::type_index(typeid(T)), name}] = std::move(resource);
    }

    /// Hands in `resource` as if T's loader had given it for `name`, ahead of its use: it
    /// is kept until Get first asks for it, then dropped by ReleaseUnused once nothing
    /// holds it, like anything loaded.
    template <class T>
    void AddLoaded(const std::string& name, std::shared_ptr<T> resource) {
        Key key{std::type_index(typeid(T)), name};
        items_[key] = std::move(resource);
        loaded_.insert(key);
        awaited_.insert(key);
    }

    /// The resource named `name`, loading it when a loader for T exists; null when missing.
    template <class T>
    std::shared_ptr<T> Get(const std::string& name) {
        Key key{std::type_index(typeid(T)), name};
        auto it = items_.find(key);
        if (it != items_.end()) {
            if (!awaited_.empty()) awaited_.erase(key);
            return std::static_pointer_cast<T>(it->second);
        }
        auto loader = loaders_.find(key.first);
        if (loader == loaders_.end()) return nullptr;
        std::shared_ptr<void> loaded = loader->second(name);
        if (!loaded) return nullptr;
        items_[key] = loaded;
        loaded_.insert(key);
        return std::static_pointer_cast<T>(loaded);
    }

    template <class T>
    bool Has(const std::string& name) const {
        return items_.count(Key{std::type_index(typeid(T)), name}) > 0;
    }

    template <class T>
    void SetLoader(std::function<std::shared_ptr<T>(const std::string&)> loader) {
        loaders_[std::type_index(typeid(T))] = [loader](const std::string& n) {
            return std::static_pointer_cast<void>(loader(n));
        };
    }

    template <class T>
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& [key, value] : items_) {
            if (key.first == std::type_index(typeid(T))) out.push_back(key.second);
        }
        return out;
    }

    void Clear() {
        items_.clear();
        loaded_.clear();
        awaited_.clear();
    }

    /// Drops every resource that came from a loader and that nothing holds any more; it
    /// loads again on demand. Resources added by hand stay.
    void ReleaseUnused() {
        for (auto it = items_.begin(); it != items_.end();) {
            if (it->second.use_count() == 1 && loaded_.count(it->first) &&
                !awaited_.count(it->first)) {
                loaded_.erase(it->first);
                it = items_.erase(it);
            } else {
                ++it;
            }
        }
    }

  private:
    using Key = std::pair<std::type_index, std::string>;
    std::map<Key, std::shared_ptr<void>> items_;
    std::map<std::type_index, std::function<std::shared_ptr<void>(const std::string&)>> loaders_;
    std::set<Key> loaded_;
    std::set<Key> awaited_;  ///< handed in ahead of use and not asked for yet
};

}  // namespace sw
