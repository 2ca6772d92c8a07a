#include "game/state/coin_balance.hpp"

#include <algorithm>

namespace sw::game {

std::int32_t CoinBalance::Add(std::int64_t balance, std::int64_t amount) {
    // Both come from 32-bit values or small products of them, far inside 64 bits; the clamp
    // of each first keeps even a hostile caller's sum exact.
    constexpr std::int64_t kLimit = std::int64_t{1} << 40;
    const std::int64_t sum =
        std::clamp(balance, -kLimit, kLimit) + std::clamp(amount, -kLimit, kLimit);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, kMaxBalance));
}

}  // namespace sw::game
