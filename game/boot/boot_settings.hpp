#pragma once

namespace sw::game {

/// Settings of the boot that come from outside the scene data (the config file's
/// "testMode"), handed to the engine as a service by the host. Absent: the scene's own.
struct BootSettings {
    /// Opens every level, world and vehicle 5 s into the boot, for QA runs.
    bool testMode = false;
};

}  // namespace sw::game
