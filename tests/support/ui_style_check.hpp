#pragma once

namespace sw {
class Engine;
}

namespace sw::test {

/// Checks that every button of the scene, active or not, is drawn in the game's style: with
/// a named picture (a rounded one, which the renderer draws in nine slices so it keeps its
/// corners on any shape, or a shape of its own), never as a flat rectangle; returns how
/// many it checked.
int ExpectEveryButtonStyled(Engine& engine);

}  // namespace sw::test
