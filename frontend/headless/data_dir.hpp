#pragma once

#include <string>
#include <vector>

namespace sw {

/// The player's data directory: $XDG_DATA_HOME/stuntway, else ~/.local/share/stuntway.
std::string DefaultDataDir();

/// The game's read-only data folder (levels, vehicles, remote defaults). $STUNTWAY_DATA
/// overrides it (a developer's working copy); otherwise it is found from the executable's
/// own place, so an installed or moved game finds its data: see GameDataCandidates.
std::string GameDataRoot();

/// Where GameDataRoot looks, in order, for an executable in `executableDir`: a "data"
/// folder beside it, "../share/stuntway/data" (the install prefix), "../data" (a build
/// tree's tools and tests, one folder below the binary).
std::vector<std::string> GameDataCandidates(const std::string& executableDir);

}  // namespace sw
