/*
 * Translates primitive shapes to and from their scene names and gives a renderer its private
 * material on demand. Check and Set both go through the same name lookup, so they accept the same
 * names.
 */
#include "platform/render/mesh_renderer.hpp"

#include "platform/core/component_registry.hpp"

namespace sw {
namespace {

// Both directions of the translation read this table; a shape without a row would be written as
// "box" and could not be loaded by name.
constexpr struct {
    PrimitiveMesh mesh;
    const char* name;
} kMeshNames[] = {
    {PrimitiveMesh::Box, "box"},           {PrimitiveMesh::Wedge, "wedge"},
    {PrimitiveMesh::Cylinder, "cylinder"}, {PrimitiveMesh::Sphere, "sphere"},
    {PrimitiveMesh::Plane, "plane"},       {PrimitiveMesh::Capsule, "capsule"},
    {PrimitiveMesh::Quad, "quad"},
};

}  // namespace

const char* PrimitiveMeshName(PrimitiveMesh mesh) {
    for (const auto& entry : kMeshNames) {
        if (entry.mesh == mesh) return entry.name;
    }
    return "box";
}

bool PrimitiveMeshFromName(const std::string& name, PrimitiveMesh& out) {
    for (const auto& entry : kMeshNames) {
        if (name == entry.name) {
            out = entry.mesh;
            return true;
        }
    }
    // A ramp is what level designers call the wedge.
    if (name == "ramp") {
        // The alias works one way: "ramp" loads as a wedge and is saved as "wedge".
        out = PrimitiveMesh::Wedge;
        return true;
    }
    return false;
}

bool FieldTraits<PrimitiveMesh>::Check(const Json& v, FieldCheck& c) {
    PrimitiveMesh mesh;
    if (v.is_string() && PrimitiveMeshFromName(v.get<std::string>(), mesh)) return true;
    c.error = "expected a mesh name (box, wedge, ramp, cylinder, sphere, plane, capsule, quad)";
    return false;
}

void FieldTraits<PrimitiveMesh>::Set(PrimitiveMesh& m, const Json& v, const FieldContext&) {
    // An unknown name leaves the field at its earlier value, since the lookup writes only on a
    // match.
    PrimitiveMeshFromName(v.get<std::string>(), m);
}

Material& MeshRenderer::material() {
    if (!ownMaterial_) {
        // Copies the values, so later edits to the shared material no longer reach this renderer;
        // "Path_Mat" becomes "Path_Mat (Instance)".
        ownMaterial_ = sharedMaterial ? std::make_shared<Material>(*sharedMaterial)
                                      : std::make_shared<Material>("");
        ownMaterial_->name += " (Instance)";
    }
    return *ownMaterial_;
}

SW_REGISTER_COMPONENT(MeshRenderer) {
    t.Field("mesh", &MeshRenderer::mesh)
        .Field("material", &MeshRenderer::sharedMaterial)
        .Field("castShadows", &MeshRenderer::castShadows)
        .Field("receiveShadows", &MeshRenderer::receiveShadows);
}

}  // namespace sw
