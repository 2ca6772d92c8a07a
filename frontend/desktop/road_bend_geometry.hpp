#pragma once

#include <glm/glm.hpp>

#include <string>

#include "frontend/desktop/primitive_geometry.hpp"

namespace sw {

class RoadBend;

/// The mitred box of a curve chord, in the unit size of the box it replaces: `scale` is the
/// road object's (width, thickness, full length). Each end lies across the chord's joint,
/// turned by half the bend, so the next chord's start meets it along the same line.
MeshGeometry BuildRoadBend(const RoadBend& bend, const glm::vec3& scale);
/// Chords that draw the same mitre share one mesh.
std::string ShapeKey(const RoadBend& bend, const glm::vec3& scale);

}  // namespace sw
