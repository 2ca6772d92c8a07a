#pragma once

#include <functional>

#include "apps/stuntway/app_commands.hpp"

namespace sw::app {

/// A sub-command module: adds its CLI11 sub-command to the app, and returns the function
/// that runs it when parsed (returning the exit status).
using ExtraCommand =
    std::function<std::function<int(const AppOptions&)>(CLI::App& app, AppOptions& options)>;

/// Called from a static initialiser of the module's file in apps/stuntway/.
bool AddExtraCommand(const char* name, ExtraCommand command);

}  // namespace sw::app
