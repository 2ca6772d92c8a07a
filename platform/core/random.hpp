#pragma once

#include <cstdint>

namespace sw {

/// Seeded random source with the same sequence on every platform (xoshiro128**), so a
/// seeded headless run repeats exactly.
class Random {
  public:
    explicit Random(std::uint64_t seed = 0x5EED5EEDull) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint32_t NextU32();
    /// Uniform in [0, 1).
    double Value();
    /// Whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    /// Uniform in [min, max].
    float Range(float min, float max);

  private:
    std::uint32_t s_[4];
};

}  // namespace sw
