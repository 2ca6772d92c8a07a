#pragma once

#include <string>
#include <vector>

namespace sw::test {

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

/// Runs the built `stuntway` binary with `args` (no shell involved) and collects its output.
RunResult RunStuntway(const std::vector<std::string>& args);

/// Writes `text` to `path`.
void WriteFile(const std::string& path, const std::string& text);

}  // namespace sw::test
