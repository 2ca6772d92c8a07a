// Every test run gets its own data home, so nothing a test does can reach the player's
// own data directory even when a code path falls back to the default location.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class IsolatedDataHome : public ::testing::Environment {
  public:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "stuntway-home-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            dir_ = pattern;
            setenv("XDG_DATA_HOME", dir_.c_str(), 1);
            setenv("HOME", dir_.c_str(), 1);
        }
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }

  private:
    std::string dir_;
};

[[maybe_unused]] ::testing::Environment* const kIsolated =
    ::testing::AddGlobalTestEnvironment(new IsolatedDataHome);

}  // namespace
