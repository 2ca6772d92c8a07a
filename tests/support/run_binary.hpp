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
/// Runs `argv[0]`, looked up on PATH, with the rest of `argv` as its arguments.
RunResult RunProgram(const std::vector<std::string>& argv);

/// Writes `text` to `path`.
void WriteFile(const std::string& path, const std::string& text);

}  // namespace sw::test
