// Replays files through a fuzz target without libFuzzer: `fuzz_replay TARGET DIR...` runs
// every file below each DIR and exits non-zero if one throws out of the target. Crashes,
// leaks and undefined behaviour are the sanitizers' to report, in builds that have them.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "fuzz_target.hpp"

namespace sw::fuzz {
namespace {

std::map<std::string, Target>& Targets() {
    static std::map<std::string, Target> targets;
    return targets;
}

}  // namespace

bool Register(const char* name, Target target) {
    Targets()[name] = target;
    return true;
}

}  // namespace sw::fuzz

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    auto& targets = sw::fuzz::Targets();
    if (argc < 3 || !targets.count(argv[1])) {
        std::cerr << "usage: fuzz_replay TARGET DIR...; targets:";
        for (const auto& [name, target] : targets) std::cerr << " " << name;
        std::cerr << "\n";
        return 2;
    }
    const sw::fuzz::Target target = targets[argv[1]];
    int files = 0;
    for (int i = 2; i < argc; ++i) {
        if (!fs::is_directory(argv[i])) continue;  // a target may have no crashes kept yet
        std::vector<fs::path> paths;
        for (const auto& entry : fs::recursive_directory_iterator(argv[i])) {
            if (entry.is_regular_file() && entry.path().filename() != "README.md") {
                paths.push_back(entry.path());
            }
        }
        std::sort(paths.begin(), paths.end());
        for (const auto& path : paths) {
            std::ifstream in(path, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
            try {
                target(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            } catch (const std::exception& e) {
                std::cerr << path.string() << ": escaped the reader: " << e.what() << "\n";
                return 1;
            }
            ++files;
        }
    }
    std::cout << argv[1] << ": " << files << " inputs replayed\n";
    return files > 0 ? 0 : 1;
}
