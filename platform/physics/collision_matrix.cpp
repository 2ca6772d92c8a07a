/*
 * Keeps layer filtering as one bit mask per layer, writing each change to both layers' rows so the
 * table stays symmetric and either row answers for the pair.
 */
#include "platform/physics/collision_matrix.hpp"

#include <stdexcept>
#include <string>

namespace sw {

void CollisionMatrix::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!Valid(a) || !Valid(b)) {
        throw std::out_of_range("collision layers must be 0..31, got " + std::to_string(a) +
                                " and " + std::to_string(b));
    }
    const std::uint32_t bitA = 1u << a, bitB = 1u << b;
    if (ignore) {
        rows_[a] &= ~bitB;
        rows_[b] &= ~bitA;
    } else {
        rows_[a] |= bitB;
        rows_[b] |= bitA;
    }
    // Advances on every accepted call, even one that changes no bit.
    ++revision_;
}

bool CollisionMatrix::IsIgnored(int a, int b) const {
    if (!Valid(a) || !Valid(b)) return false;
    return (rows_[a] & (1u << b)) == 0;
}

std::uint32_t CollisionMatrix::MaskOf(int layer) const {
    return Valid(layer) ? rows_[layer] : 0xFFFFFFFFu;
}

}  // namespace sw
