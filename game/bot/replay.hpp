#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/prefs/pref_store.hpp"
#include "platform/vehicle/vehicle_controls.hpp"

namespace sw::game {

/// A replay that cannot be used: the message names the file and what is wrong with it.
class ReplayError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// One run's inputs: what the vehicle was told at every physics step and which buttons were
/// pressed in which frame, with what the run started from (level, vehicle, the build and
/// the level data it was made with, the stored values, the local time). Played back on the
/// same build and data, it gives the same run. Saved in a small binary form: a header, the
/// controls as changes from the step before, the presses, and a checksum over all of it.
class Replay {
  public:
    /// Bumped whenever the file layout changes; older files are refused.
    static constexpr std::uint16_t kFormatVersion = 1;

    /// A button press by the player: after `frame` frames from when the vehicle was taken
    /// had run, by the end of the next frame's input phase.
    struct Press {
        std::uint32_t frame = 0;
        std::string path;  ///< the button's object path, as Engine::PathOf gives it
        bool operator==(const Press&) const = default;
    };

    // What the run started from.
    int level = 1;
    int vehicle = 0;
    bool autopilot = false;
    std::string build;             ///< the build that made it (BuildId of the binary)
    std::string data;              ///< the level data it was made with (a digest)
    double frameSeconds = 0;       ///< the simulation frame it ran on
    std::int64_t startMillis = 0;  ///< local date-time at the start, ms since the epoch
    std::vector<std::pair<std::string, PrefValue>> prefs;  ///< every stored value at the start

    // What happened.
    std::vector<VehicleControls> steps;  ///< the controls at each physics step from the start
    std::vector<Press> presses;          ///< in frame order

    // How it ended, for checking a playback.
    std::string result;  ///< the result line
    std::string hash;    ///< the final state hash

    /// Writes the replay to `path`; throws ReplayError naming the file when it cannot.
    void Save(const std::string& path) const;
    /// Reads a replay; throws ReplayError naming the file and the field when it is not a
    /// replay, is of another format version, is cut short or was altered.
    static Replay Load(const std::string& path);

    /// A digest of the data a run of `level` is built from: its world's level files and
    /// every vehicle, under the game's data folder `dataRoot`.
    static std::string DataDigest(const std::string& dataRoot, int level);

    std::string Encode() const;
    /// `where` names the source in errors.
    static Replay Decode(const std::string& bytes, const std::string& where);
};

}  // namespace sw::game
