#pragma once

#include <string>
#include <vector>

#include "apps/stuntway/app_commands.hpp"

namespace sw::app {

struct AutoplayOptions {
    std::string levels = "1-50";
    std::string vehicles = "all";
    int jobs = 0;  // 0: one per core
    std::string chart = "levels-par.png";
    double maxSeconds = 180.0;
};

/// One autopilot run of one level with one vehicle, as its own process reported it.
struct AutoplayRun {
    int level = 0;
    int vehicle = 0;
    std::string outcome = "error";
    double time = 0.0;  ///< game seconds of driving
    int coins = 0;
    double wallSeconds = 0.0;
    long peakKb = 0;
    std::string detail;  ///< what the process said when it did not report a result
};

/// Parses "A-B" or "N" into a level range within 1..50; false when it is not one.
bool ParseLevelRange(const std::string& text, int& first, int& last);
/// Parses "all" (0..count-1) or "0,2,5"; false naming nothing or an index out of range.
bool ParseVehicleList(const std::string& text, int count, std::vector<int>& out);
/// Reads a `play` result line into `run`; false when the line is not one.
bool ParseResultLine(const std::string& line, AutoplayRun& run);
/// The par time of a level: the best vehicle's time with a tenth to spare, whole seconds.
double ParTime(const std::vector<AutoplayRun>& runsOfLevel);

/// Runs every level of the range with every listed vehicle, each in a process of its own,
/// `jobs` at a time; prints the table, the per-world summary and writes the chart.
/// Exit status 1 if any run did not complete.
int RunAutoplay(const AutoplayOptions& options, const AppOptions& app, int vehicleCount);

}  // namespace sw::app
