#include "game/state/coin_balance.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace sw::game {
namespace {

TEST(CoinBalance, PaymentsAndChargesStayWithinZeroAndTheMaximum) {
    constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();
    const struct {
        std::int64_t balance;
        std::int64_t amount;
        std::int32_t expected;
    } cases[] = {
        {100, 700, 800},
        {CoinBalance::kMaxBalance - 5, 5, CoinBalance::kMaxBalance},
        // A balance written from outside near the int maximum, then a level paid: this
        // wrapped round to -2147483543 before.
        {2147483640, 1700, CoinBalance::kMaxBalance},
        {kIntMax, kIntMax, CoinBalance::kMaxBalance},
        {600, -500, 100},
        {100, -500, 0},
        {0, std::numeric_limits<std::int64_t>::min(), 0},
        {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::max(),
         CoinBalance::kMaxBalance},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CoinBalance::Add(c.balance, c.amount), c.expected)
            << c.balance << " + " << c.amount;
    }
}

}  // namespace
}  // namespace sw::game
