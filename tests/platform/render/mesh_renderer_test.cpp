/*
 * Checks how level data, direct edits and per-engine lookups decide what gets drawn. Tests that
 * need a scene build their own Engine and reach shared materials and the sun through it. A
 * renderer draws with the material it shares by name until it asks for its own copy. Fog and mesh
 * names are checked as plain values, without an engine.
 */
#include <gtest/gtest.h>

#include "platform/core/blueprint.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/light.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_settings.hpp"

namespace sw {
namespace {

TEST(MeshRenderer, LevelDataBuildsRenderersThatShareTheirMaterialByName) {
    Engine engine;
    auto bp = Blueprint::FromJson(Json::parse(R"({
      "name": "Track",
      "children": [
        {"name": "A", "components": [{"type": "MeshRenderer", "mesh": "ramp", "material": "Path_Mat"}]},
        {"name": "B", "components": [{"type": "MeshRenderer", "mesh": "cylinder", "material": "Path_Mat",
                                      "castShadows": false}]}
      ]})"),
                                  "track.json");
    GameObject* track = engine.Instantiate(*bp);
    auto renderers = track->GetComponentsInChildren<MeshRenderer>();
    ASSERT_EQ(renderers.size(), 2u);
    EXPECT_EQ(renderers[0]->mesh, PrimitiveMesh::Wedge);
    EXPECT_EQ(renderers[1]->mesh, PrimitiveMesh::Cylinder);
    EXPECT_FALSE(renderers[1]->castShadows);
    // Checked before the comparison below, because two null pointers would also compare equal.
    ASSERT_TRUE(renderers[0]->sharedMaterial);
    EXPECT_EQ(renderers[0]->sharedMaterial, renderers[1]->sharedMaterial);

    // Re-skinning the shared material reaches every renderer that names it.
    Material::Shared(engine, "Path_Mat")->mainTexture = "Path_03";
    EXPECT_EQ(renderers[1]->drawnMaterial()->mainTexture, "Path_03");
}

TEST(MeshRenderer, OwnMaterialCopyLeavesTheSharedOneAlone) {
    Engine engine;
    auto* r = engine.CreateObject("Crate")->AddComponent<MeshRenderer>();
    r->sharedMaterial = Material::Shared(engine, "Wood");
    r->sharedMaterial->color = {0.5f, 0.4f, 0.3f, 1};
    // Asking for material() gives this renderer its own copy, which drawnMaterial() then returns,
    // so turning it red leaves Wood at 0.5, 0.4, 0.3.
    r->material().color = {1, 0, 0, 1};
    EXPECT_EQ(r->drawnMaterial()->color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(Material::Shared(engine, "Wood")->color, glm::vec4(0.5f, 0.4f, 0.3f, 1));
}

TEST(MeshRenderer, BadMeshOrMaterialValuesNameTheField) {
    struct Case {
        const char* doc;
        const char* message;
    } cases[] = {
        {R"({"name": "A", "components": [{"type": "MeshRenderer", "mesh": "cone"}]})",
         "components[0].mesh: expected a mesh name"},
        {R"({"name": "A", "components": [{"type": "MeshRenderer", "material": 3}]})",
         "components[0].material: expected the name of a material or null"},
    };
    for (const auto& c : cases) {
        try {
            Blueprint::FromJson(Json::parse(c.doc), "level.json");
            // Reached when nothing was thrown; the failure is recorded without leaving the loop,
            // so a later case still runs.
            ADD_FAILURE() << "accepted " << c.doc;
        } catch (const BlueprintError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(MeshRenderer, EveryMeshNameRoundTrips) {
    for (PrimitiveMesh m :
         {PrimitiveMesh::Box, PrimitiveMesh::Wedge, PrimitiveMesh::Cylinder, PrimitiveMesh::Sphere,
          PrimitiveMesh::Plane, PrimitiveMesh::Capsule, PrimitiveMesh::Quad}) {
        PrimitiveMesh back = PrimitiveMesh::Box;
        ASSERT_TRUE(PrimitiveMeshFromName(PrimitiveMeshName(m), back)) << PrimitiveMeshName(m);
        // The result starts as Box, so for the other meshes a lookup that reports success without
        // writing it fails here.
        EXPECT_EQ(back, m);
    }
}

TEST(Light, SunIsTheFirstEnabledLightAndShinesAlongForward) {
    Engine engine;
    auto* off = engine.CreateObject("Off")->AddComponent<Light>();
    // Created before the sun, so the lookup must skip it for being disabled.
    off->enabled(false);
    GameObject* sunObject = engine.CreateObject("Sun");
    auto* sun = sunObject->AddComponent<Light>();
    sunObject->transform().eulerAngles({90, 0, 0});  // pitched straight down
    EXPECT_EQ(Light::Sun(engine), sun);
    EXPECT_NEAR(sun->direction().y, -1.0f, 1e-5f);
    // Deactivating the object is enough to rule out its light, though the component itself stays
    // enabled.
    sunObject->SetActive(false);
    EXPECT_EQ(Light::Sun(engine), nullptr);
}

TEST(RenderSettings, FogThickensWithDistanceInEachMode) {
    RenderSettings s;
    s.fogMode = FogMode::Linear;
    s.fogStartDistance = 10;
    s.fogEndDistance = 30;
    EXPECT_FLOAT_EQ(s.FogAmount(5), 0.0f);
    // Halfway from 10 to 30: (20 - 10) / (30 - 10) = 0.5. Distances outside that range clamp to 0
    // and 1.
    EXPECT_FLOAT_EQ(s.FogAmount(20), 0.5f);
    EXPECT_FLOAT_EQ(s.FogAmount(100), 1.0f);
    s.fogMode = FogMode::Exponential;
    s.fogDensity = 0.1f;
    // Density times distance is 0.1 * 10 = 1, giving about 0.632.
    EXPECT_NEAR(s.FogAmount(10), 1.0f - std::exp(-1.0f), 1e-6f);
    EXPECT_LT(s.FogAmount(10), s.FogAmount(20));
    // The switch overrides the mode: at 1000 the exponential curve would be practically 1.
    s.fog = false;
    EXPECT_EQ(s.FogAmount(1000), 0.0f);
}

}  // namespace
}  // namespace sw
