#pragma once

#include <string>

#include "frontend/desktop/primitive_geometry.hpp"

namespace sw {

class VehicleLook;
class WheelLook;

/// How finely a vehicle is rounded. Light keeps every part, paint and outline but takes
/// fewer steps round the curves: for low quality and for vehicles seen from afar, where
/// the steps are a pixel or two and the drawing thread's vertex work is what counts.
enum class MeshDetail { Full, Light };

/// The triangles of a vehicle's body (lower body, glazed cabin, bumpers, lamps, extras and
/// livery) in the body object's space, from its look.
MeshGeometry BuildVehicleBody(const VehicleLook& look, MeshDetail detail = MeshDetail::Full);
/// The triangles of a wheel (tyre and a rim on each face) about the x axis.
MeshGeometry BuildWheel(const WheelLook& look, MeshDetail detail = MeshDetail::Full);

/// Texts that are equal exactly when two looks build the same triangles at the same
/// detail, so one upload serves every vehicle of a kind.
std::string ShapeKey(const VehicleLook& look, MeshDetail detail = MeshDetail::Full);
std::string ShapeKey(const WheelLook& look, MeshDetail detail = MeshDetail::Full);

}  // namespace sw
