#pragma once

#include <cstdint>
#include <string>

namespace sw {
class Engine;
}  // namespace sw

namespace sw::game {

/// A digest of the run's state: the pose of every rigid body in the physics world, in the
/// world's order, and every stored value. Two runs that end in it alike ended alike, bit
/// for bit. Sixteen hex digits.
std::string StateHash(Engine& engine);

}  // namespace sw::game
