#pragma once

#include <string>
#include <vector>

namespace sw::app {

struct ParBar {
    int level = 0;
    int world = 1;
    double par = 0.0;  ///< seconds; 0 when no run completed
};

/// Draws par time per level as bars coloured by world, with a scale every 10 s and the
/// level numbers under every fifth bar, and writes it as a PNG; throws on a write failure.
void WriteParChart(const std::vector<ParBar>& bars, const std::string& file);

}  // namespace sw::app
