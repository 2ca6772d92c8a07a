#pragma once

#include <string>

namespace sw {

/// The player's data directory: $XDG_DATA_HOME/stuntway, else ~/.local/share/stuntway.
std::string DefaultDataDir();

/// The game's read-only data folder (levels, vehicles, remote defaults). $STUNTWAY_DATA
/// overrides it (a developer's working copy); otherwise it is found from the executable's
/// own place, so an installed or moved game finds its data. In order: a "data" folder
/// beside the executable, "../share/stuntway/data" (an install prefix), "../data" (a build
/// tree's tools and tests, one folder below the binary).
std::string GameDataRoot();

}  // namespace sw
