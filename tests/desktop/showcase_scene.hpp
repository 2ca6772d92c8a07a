#pragma once

namespace sw {

class Engine;

/// A stretch of track made of the built-in meshes and the world's named textures (road,
/// entrance gate, checkpoint, obstacles, ramps, sky), a vehicle of body, cabin and four
/// wheels that drives along it with the wheels turning and steering, a sun, fog, a dust
/// effect and a line: one scene that uses every kind of thing the renderer draws, for the
/// desktop smoke test's pictures. `world` (1..5) picks the palette.
void BuildShowcaseScene(Engine& engine, int world);

}  // namespace sw
