#pragma once

namespace sw {
class Engine;
}

namespace sw::test {

/// Checks that every button of the scene, active or not, is drawn in the game's style: a
/// rounded picture drawn in nine slices, so it keeps its corners on any shape, never a
/// flat rectangle or a picture stretched out of shape; returns how many it checked.
int ExpectEveryButtonStyled(Engine& engine);

}  // namespace sw::test
