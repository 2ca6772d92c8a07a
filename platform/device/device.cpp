/*
 * Hands out the engine's one shared Device, registering a default-filled one when none exists yet.
 */
#include "platform/device/device.hpp"

#include <memory>

#include "platform/core/engine.hpp"

namespace sw {

Device& DeviceOf(Engine& engine) {
    if (Device* d = engine.Service<Device>()) return *d;
    auto device = std::make_shared<Device>();
    engine.SetService<Device>(device);
    return *device;
}

}  // namespace sw
