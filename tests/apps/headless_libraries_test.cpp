// A headless run pays only for what it uses: the window's libraries (SDL2 and the fifty it
// pulls in) and the download library (libcurl, with TLS and Kerberos) are opened when a
// window or a download needs them, never at start, which costs every short run they would
// otherwise be mapped in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/run_binary.hpp"
#include "tests/support/temp_dir.hpp"

namespace sw::test {
namespace {

TEST(HeadlessLibraries, AHeadlessPlayOpensNeitherTheWindowNorTheDownloadLibrary) {
    TempDir dir;
    // The dynamic loader names every library it opens, linked or opened later, on stderr.
    const RunResult run = RunProgram({"env", "LD_DEBUG=files", STUNTWAY_BINARY, "--data-dir",
                                      dir.File("player"), "play", "--level", "1", "--vehicle", "0",
                                      "--autopilot", "--headless", "--max-seconds", "1"});
    // A second of driving ends the run early (a timeout, exit 1) after it has started.
    ASSERT_NE(run.out.find("result level=1"), std::string::npos) << run.err.substr(0, 2000);
    // libc is the one library every build links (the release game carries its C++ runtime).
    ASSERT_NE(run.err.find("file=libc.so"), std::string::npos)
        << "the loader reported nothing: " << run.err.substr(0, 500);
    for (const char* library : {"libSDL2", "libcurl", "libX11", "libpulse"})
        EXPECT_EQ(run.err.find(std::string("file=") + library), std::string::npos) << library;
}

}  // namespace
}  // namespace sw::test
