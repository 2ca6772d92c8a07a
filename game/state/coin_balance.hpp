#pragma once

#include <cstdint>

namespace sw::game {

/// Coin arithmetic that cannot overflow: every payment and charge goes through Add, which
/// works in 64 bits and keeps the result within 0..kMaxBalance, so neither a hostile level
/// (a huge `CoinsValue`) nor an edited store (a balance near the int maximum) can wrap the
/// stored 32-bit balance round to a negative number.
class CoinBalance {
  public:
    /// The most coins a player can hold; shown in full by every coin text of the game.
    static constexpr std::int32_t kMaxBalance = 999'999'999;

    /// `balance` + `amount`, held within 0..kMaxBalance. A balance already above the
    /// maximum (written from outside) comes back down to it.
    static std::int32_t Add(std::int64_t balance, std::int64_t amount);
};

}  // namespace sw::game
