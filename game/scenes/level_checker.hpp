#pragma once

#include <string>
#include <vector>

#include "platform/core/field_traits.hpp"

namespace sw::game {

class LevelModel;

/// Looks a level file over before anyone drives it: the pieces every level needs, that
/// its references and values make sense, and that its shape is drivable (triggers deep
/// enough for the fastest vehicle, the route on the road, coins and save points where a
/// driver meets them, the fail volume under everything).
class LevelChecker {
  public:
    struct Problem {
        std::string file;
        std::string path;  ///< "children[3].components[0]"; "" for the file as a whole
        std::string message;

        std::string Text() const;
    };

    struct Limits {
        /// The fastest vehicle's top speed, m/s.
        float topSpeed = 36.0f;
        /// Physics step, seconds: a trigger must hold the vehicle for a step or more.
        float physicsStep = 0.02f;
        /// How many steps deep a trigger must be along the route.
        float stepsDeep = 3.0f;
        /// A coin this far beside the route (metres, level) is out of a driver's reach.
        float coinReach = 6.5f;
        /// ... or this far above or below it.
        float coinHeightReach = 6.0f;
        /// Route waypoints further apart than this leave the autopilot guessing, metres.
        float maxRouteStep = 50.0f;
        /// Driving time from a restart point (start or save point) to the next, seconds.
        float maxRestartGap = 30.0f;
        /// A save point's heading may differ this much from the route's, degrees.
        float savePointHeading = 25.0f;
    };

    explicit LevelChecker(Limits limits) : limits_(limits) {}

    /// Reads and checks `file`.
    std::vector<Problem> CheckFile(const std::string& file) const;
    /// Checks a level document; `file` names it in the problems.
    std::vector<Problem> Check(const Json& document, const std::string& file) const;

    /// The highest top speed of the vehicle blueprints in `files`.
    static float FastestVehicle(const std::vector<std::string>& files);

  private:
    void CheckMarks(const LevelModel& level, const std::string& file,
                    std::vector<Problem>& out) const;
    void CheckRoute(const LevelModel& level, const std::string& file,
                    std::vector<Problem>& out) const;
    void CheckTriggers(const LevelModel& level, const std::string& file,
                       std::vector<Problem>& out) const;
    void CheckCoins(const LevelModel& level, const std::string& file,
                    std::vector<Problem>& out) const;
    void CheckFailVolume(const LevelModel& level, const std::string& file,
                         std::vector<Problem>& out) const;
    void CheckSavePoints(const LevelModel& level, const std::string& file,
                         std::vector<Problem>& out) const;
    void CheckFields(const LevelModel& level, const std::string& file,
                     std::vector<Problem>& out) const;
    void CheckDuplicates(const LevelModel& level, const std::string& file,
                         std::vector<Problem>& out) const;

    Limits limits_;
};

}  // namespace sw::game
