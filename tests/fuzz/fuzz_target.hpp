#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/core/log.hpp"

// One reader of outside input per file. Built with libFuzzer (STUNTWAY_FUZZING), the body
// is the fuzzer's entry point; in every other build it joins the replay table, so the
// normal test suite runs each seed and each crash ever found through the same code.
namespace sw::fuzz {

using Target = int (*)(const std::uint8_t* data, std::size_t size);
bool Register(const char* name, Target target);

inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

/// A folder of the process's own for targets that read their input from files, made at
/// the first call. Logging to stderr goes quiet with it: every refused input would print.
inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "stuntway-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        Log::SetStderrEnabled(false);
        return std::filesystem::path(pattern);
    }();
    return folder;
}

}  // namespace sw::fuzz

#define SW_FUZZ_CONCAT_INNER(a, b) a##b
#define SW_FUZZ_CONCAT(a, b) SW_FUZZ_CONCAT_INNER(a, b)

#ifdef STUNTWAY_FUZZING
#define SW_FUZZ_ENTRY(name)                                                             \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
        return SwFuzzOne(data, size);                                                   \
    }
#else
#define SW_FUZZ_ENTRY(name)                                                 \
    [[maybe_unused]] static const bool SW_FUZZ_CONCAT(kSwFuzz_, __LINE__) = \
        ::sw::fuzz::Register(name, &SwFuzzOne);
#endif

/// Defines the target `name`; follow with the body over `data` and `size`.
#define SW_FUZZ_TARGET(name)                                          \
    static int SwFuzzOne(const std::uint8_t* data, std::size_t size); \
    SW_FUZZ_ENTRY(name)                                               \
    static int SwFuzzOne(const std::uint8_t* data, std::size_t size)
