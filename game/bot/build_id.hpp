#pragma once

namespace sw::game {

/// This build's identity: the version and a digest of the sources, compiler and build
/// flavour it was made from. Two binaries with the same id run the game alike.
const char* BuildId();

}  // namespace sw::game
