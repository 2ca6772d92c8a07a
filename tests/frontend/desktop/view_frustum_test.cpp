#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "frontend/desktop/view_frustum.hpp"

namespace sw {
namespace {

// The game's lens: left-handed, 60 degrees tall, 16:9, 0.3 m to 500 m, at 2 m up looking
// along +z.
ViewFrustum GameView() {
    const glm::mat4 projection =
        glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 500.0f);
    const glm::mat4 view =
        glm::lookAtLH(glm::vec3(0, 2, 0), glm::vec3(0, 2, 1), glm::vec3(0, 1, 0));
    return ViewFrustum(projection * view);
}

TEST(ViewFrustum, KeepsWhatTheLensCanSeeAndDropsTheRest) {
    const ViewFrustum frustum = GameView();
    // At 100 m ahead the picture is 2 * 100 * tan(30 deg) = 115 m tall and 205 m wide.
    struct Case {
        const char* what;
        glm::vec3 center;
        float radius;
        bool touches;
    } const cases[] = {
        {"straight ahead", {0, 2, 50}, 1, true},
        {"behind the eye", {0, 2, -10}, 1, false},
        {"behind, but big enough to reach past the eye", {0, 2, -10}, 12, true},
        {"past the far plane", {0, 2, 520}, 5, false},
        {"straddling the far plane", {0, 2, 503}, 5, true},
        {"off the left edge", {-115, 2, 100}, 5, false},
        {"overlapping the left edge", {-105, 2, 100}, 5, true},
        {"off the right edge", {115, 2, 100}, 5, false},
        {"below the bottom edge", {0, -64, 100}, 5, false},
        {"reaching over the bottom edge", {0, -58, 100}, 5, true},
        {"above the top edge", {0, 68, 100}, 5, false},
    };
    for (const Case& c : cases) EXPECT_EQ(frustum.Touches(c.center, c.radius), c.touches) << c.what;
}

}  // namespace
}  // namespace sw
