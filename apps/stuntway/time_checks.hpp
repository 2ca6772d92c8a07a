#pragma once

#include <CLI/CLI.hpp>

namespace sw::app {

/// Command-line check for a span of frame time (`--seconds`, `--exit-after`,
/// `--max-seconds`): a number from 0 to the headless runner's limit; NaN and 1e300 refused.
CLI::Validator SpanOfSeconds();
/// Command-line check for `--frame-dt`: more than 0 and at most the runner's longest frame.
CLI::Validator FrameTime();

}  // namespace sw::app
