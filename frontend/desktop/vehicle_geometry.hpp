#pragma once

#include <string>

#include "frontend/desktop/primitive_geometry.hpp"

namespace sw {

class VehicleLook;
class WheelLook;

/// The triangles of a vehicle's body (lower body, glazed cabin, bumpers, lamps, extras and
/// livery) in the body object's space, from its look.
MeshGeometry BuildVehicleBody(const VehicleLook& look);
/// The triangles of a wheel (tyre and a rim on each face) about the x axis.
MeshGeometry BuildWheel(const WheelLook& look);

/// Texts that are equal exactly when two looks build the same triangles, so one upload
/// serves every vehicle of a kind.
std::string ShapeKey(const VehicleLook& look);
std::string ShapeKey(const WheelLook& look);

}  // namespace sw
