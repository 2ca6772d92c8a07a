// Replay files (`play --replay`): decoded as a playback would; anything else is refused.
#include "fuzz_target.hpp"
#include "game/bot/replay.hpp"

SW_FUZZ_TARGET("replay") {
    try {
        const sw::game::Replay replay =
            sw::game::Replay::Decode(sw::fuzz::Text(data, size), "fuzz.replay");
        // A decoded replay is walked as the player walks it.
        std::size_t presses = 0;
        for (const auto& press : replay.presses) presses += press.path.size();
        (void)presses;
    } catch (const sw::game::ReplayError&) {
    }
    return 0;
}
