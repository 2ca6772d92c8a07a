/*
 * Examines the generated human figure as a mesh, and the key that tells one look from another. The
 * mesh is built at several heights and measured by its vertices, with the hair colour marking the
 * head. The key is tested by altering one field of a default look at a time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "frontend/desktop/figure_geometry.hpp"
#include "platform/render/figure_look.hpp"

namespace sw {
namespace {

TEST(FigureGeometry, StandsOnItsFeetAtItsHeightWoundOutward) {
    for (const float height : {1.5f, 1.75f, 1.95f}) {
        FigureLook look;
        look.height = height;
        const MeshGeometry g = BuildFigure(look);
        ASSERT_FALSE(g.indices.empty());
        int wrong = 0;
        // Starting values no vertex can reach: if nothing had the hair colour, head would stay at
        // −1e9 and fail the height check.
        float lowest = 1e9f, head = -1e9f, highest = -1e9f;
        for (size_t i = 0; i + 2 < g.indices.size(); i += 3) {
            const MeshVertex& a = g.vertices[g.indices[i]];
            const MeshVertex& b = g.vertices[g.indices[i + 1]];
            const MeshVertex& c = g.vertices[g.indices[i + 2]];
            const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
            // The cross product follows the winding and must point the way the corner normals do.
            // A triangle without area gives 0 and counts as wrong.
            if (glm::dot(n, a.normal + b.normal + c.normal) <= 0.0f) ++wrong;
        }
        for (const MeshVertex& v : g.vertices) {
            lowest = std::min(lowest, v.position.y);
            highest = std::max(highest, v.position.y);
            if (glm::length(v.color - look.hair) < 1e-4f) head = std::max(head, v.position.y);
        }
        EXPECT_EQ(wrong, 0) << height;
        EXPECT_NEAR(lowest, 0.0f, 1e-3f) << height;           // on the ground, not in it
        EXPECT_NEAR(head, height, 0.03f * height) << height;  // the top of the hair
        EXPECT_GT(highest, head) << height;                   // hands raised above it
    }
}

TEST(FigureGeometry, EveryLookFieldChangesTheShapeKey) {
    const std::vector<std::function<void(FigureLook&)>> changes = {
        [](FigureLook& l) { l.height += 0.1f; },  [](FigureLook& l) { l.build += 0.1f; },
        [](FigureLook& l) { l.shirt.y += 0.1f; }, [](FigureLook& l) { l.trousers.x += 0.1f; },
        [](FigureLook& l) { l.skin.z -= 0.1f; },  [](FigureLook& l) { l.hair.x += 0.1f; },
    };
    const FigureLook base;
    for (size_t i = 0; i < changes.size(); ++i) {
        // A fresh default each round, so a field the key ignored could not hide behind an earlier
        // change.
        FigureLook changed;
        changes[i](changed);
        EXPECT_NE(ShapeKey(changed), ShapeKey(base)) << "change " << i;
    }
}

}  // namespace
}  // namespace sw
