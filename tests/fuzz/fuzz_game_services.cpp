// The game-services files in the data folder (profile, leaderboards, achievements): the
// input is split at NUL bytes into the three, read as the client reads them at start.
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "fuzz_target.hpp"
#include "platform/core/log.hpp"
#include "platform/core/main_thread_queue.hpp"
#include "platform/services/local_game_services.hpp"

SW_FUZZ_TARGET("game_services") {
    const std::string text = sw::fuzz::Text(data, size);
    const auto folder = sw::fuzz::ScratchFolder() / "game_services";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::array<const char*, 3> names = {"profile.json", "leaderboards.json",
                                              "achievements.json"};
    std::size_t start = 0;
    for (const char* name : names) {
        if (start > text.size()) break;
        const std::size_t end = std::min(text.find('\0', start), text.size());
        std::ofstream(folder / name, std::ios::binary) << text.substr(start, end - start);
        start = end + 1;
    }
    sw::MainThreadQueue queue;
    sw::LocalGameServices client(queue, {.dataDir = sw::fuzz::ScratchFolder().string()});
    client.Initialize(sw::GameServicesClient::DefaultConfig());
    client.Authenticate(sw::SignInMode::Silent, {});
    client.ReportScore(1, "board", {});
    queue.Drain();
    return 0;
}
