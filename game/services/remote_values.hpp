#pragma once

#include <string>

namespace sw {
class RemoteConfigService;
}

namespace sw::game {

class AdManager;

/// The remote ad rules and cross-promotion links, copied into the scheduler key by key in
/// a fixed order. The first key that cannot be read stops the copy: what was stored before
/// it stays, the keys after it keep their earlier values.
class RemoteValues {
  public:
    /// Copies every key; throws std::runtime_error naming the key and its value at the
    /// first one that cannot be read.
    static void Load(const RemoteConfigService& service, AdManager& ads);
};

}  // namespace sw::game
