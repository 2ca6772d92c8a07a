#pragma once

#include <memory>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/field_traits.hpp"
#include "platform/render/material.hpp"

namespace sw {

/// The built-in shapes. Each fits the unit cube centred on the object (a plane is the
/// unit square at y = 0, facing up) and is sized by the transform's scale.
enum class PrimitiveMesh {
    Box,       ///< 1 × 1 × 1
    Wedge,     ///< a ramp: full height at +z, zero at −z, flat bottom
    Cylinder,  ///< radius 0.5 about the y axis, height 1
    Sphere,    ///< radius 0.5
    Plane,     ///< 1 × 1 in x and z, normal +y
    Capsule,   ///< radius 0.25 about the y axis, height 1 including the caps
    Quad,      ///< 1 × 1 in x and y, normal −z (facing a camera that looks along +z)
};

/// The name scene data uses for a mesh ("box", "wedge", ...).
const char* PrimitiveMeshName(PrimitiveMesh mesh);
/// The mesh named `name`; false when there is none.
bool PrimitiveMeshFromName(const std::string& name, PrimitiveMesh& out);

/// Draws one primitive mesh with a material. The component's enabled flag is its drawing
/// switch; `sharedMaterial` is the named resource that many renderers share.
class MeshRenderer : public Component {
  public:
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    std::shared_ptr<Material> sharedMaterial;  ///< null draws in plain white
    bool castShadows = true;
    bool receiveShadows = true;

    /// This renderer's own copy of its material, made from the shared one on first call;
    /// changing it changes this renderer only.
    Material& material();
    /// The material drawn: the own copy when one was made, else the shared one (may be null).
    const Material* drawnMaterial() const {
        return ownMaterial_ ? ownMaterial_.get() : sharedMaterial.get();
    }

  private:
    std::shared_ptr<Material> ownMaterial_;
};

/// Meshes are written by name in scene data: "box", "wedge", "cylinder", ...
template <>
struct FieldTraits<PrimitiveMesh> {
    static bool Check(const Json& v, FieldCheck& c);
    static void Set(PrimitiveMesh& m, const Json& v, const FieldContext&);
    static Json Get(const PrimitiveMesh& m, const DumpContext&) { return PrimitiveMeshName(m); }
};

}  // namespace sw
