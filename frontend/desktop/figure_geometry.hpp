#pragma once

#include <string>

#include "frontend/desktop/primitive_geometry.hpp"

namespace sw {

class FigureLook;

/// The triangles of a cheering person, feet at the origin, facing +z.
MeshGeometry BuildFigure(const FigureLook& look);
/// Equal exactly when two looks build the same triangles.
std::string ShapeKey(const FigureLook& look);

}  // namespace sw
