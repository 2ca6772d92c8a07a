#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace sw::bench {

/// A fresh folder for a bench's files, under STUNTWAY_BENCH_DIR (the system temp folder by
/// default), removed with everything in it. Benches that time the disk should be pointed
/// at the disk the data directory lives on: a RAM-backed /tmp makes every fsync free.
class BenchDir {
  public:
    explicit BenchDir(const std::string& name) {
        const char* chosen = std::getenv("STUNTWAY_BENCH_DIR");
        const std::filesystem::path parent =
            chosen ? std::filesystem::path(chosen) : std::filesystem::temp_directory_path();
        std::string pattern = (parent / ("stuntway-" + name + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed: " + pattern);
        path_ = pattern;
    }
    ~BenchDir() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    BenchDir(const BenchDir&) = delete;
    BenchDir& operator=(const BenchDir&) = delete;

    std::string File(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

}  // namespace sw::bench
