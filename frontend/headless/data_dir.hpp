#pragma once

#include <string>

namespace sw {

/// The player's data directory: $XDG_DATA_HOME/stuntway, else ~/.local/share/stuntway.
std::string DefaultDataDir();

/// The game's read-only data folder (levels, screens, config): $STUNTWAY_DATA when set,
/// else the folder this build was made from.
std::string GameDataRoot();

}  // namespace sw
