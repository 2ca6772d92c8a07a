/*
 * Tests a path built from cubic Bézier pieces and the script that draws it with line objects. The
 * path test counts and places the sampled points for several numbers of anchors. The script test
 * runs two frames: the first makes the lines, the second has to move those same lines after an
 * anchor has shifted.
 */
#include <gtest/gtest.h>

#include "game/menus/bezier_curve_script.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/line_renderer.hpp"

namespace sw::game {
namespace {

std::vector<glm::vec3> Anchors(int n) {
    std::vector<glm::vec3> points;
    for (int i = 0; i < n; ++i)
        points.push_back({static_cast<float>(i), static_cast<float>(i % 2), 0});
    return points;
}

TEST(BezierPath, PiecesOfThreeShareTheHundredPoints) {
    // Neighbouring pieces share an anchor, so 4, 7, 10 or 13 anchors come out even. The counts are
    // the start point plus 100 / pieces for each piece, in whole numbers: 10 anchors give 3 · 33 +
    // 1 = 100. With 6 anchors, one piece of 50 points plus the start gives 51.
    const std::pair<int, std::size_t> cases[] = {{3, 0},  {4, 101},  {6, 51},  {7, 101},
                                                 {9, 67}, {10, 100}, {13, 101}};
    for (const auto& [anchors, points] : cases) {
        SCOPED_TRACE(anchors);
        BezierPath path;
        path.CreateCurve(Anchors(anchors));
        EXPECT_EQ(path.pathPoints.size(), points);
    }
    BezierPath path;
    const auto p = Anchors(7);
    path.CreateCurve(p);
    EXPECT_EQ(path.segments, 2);
    EXPECT_EQ(path.pathPoints[0], p[0]);  // the start twice
    EXPECT_EQ(path.pathPoints[1], p[0]);
    EXPECT_EQ(path.pathPoints[51], p[3]);  // the second piece starts where the first ends
    // At 0.5 the weights are 1/8, 3/8, 3/8, 1/8: x = (0 + 3 + 6 + 3) / 8 = 1.5 and y = (0 + 3 + 0
    // + 1) / 8 = 0.5.
    const glm::vec3 mid = BezierPath::BezierPathCalculation(p[0], p[1], p[2], p[3], 0.5f);
    EXPECT_NEAR(mid.x, 1.5f, 1e-5);
    EXPECT_NEAR(mid.y, 0.5f, 1e-5);
}

TEST(BezierCurveScript, LinePiecesAreMadeOnceAndFollowTheAnchors) {
    Engine engine;
    GameObject* drawer = engine.CreateObject("Drawer");
    auto* script = drawer->AddComponent<BezierCurveScript>();
    std::vector<GameObject*> anchors;
    for (int i = 0; i < 4; ++i) {
        anchors.push_back(engine.CreateObject("Anchor" + std::to_string(i)));
        anchors.back()->transform().position({static_cast<float>(i) * 3.0f, 0, 0});
        script->objects.emplace_back(anchors.back());
    }
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(script->canvasIndex, 99);
    EXPECT_EQ(drawer->transform().childCount(), 99);
    GameObject* first = engine.Find("canvas0");
    ASSERT_TRUE(first);
    auto* line = first->GetComponent<LineRenderer>();
    EXPECT_FLOAT_EQ(line->startWidth, 0.25f);
    EXPECT_EQ(line->startColor, glm::vec4(0, 0, 1, 1));

    anchors[3]->transform().position({9, 5, 0});
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(script->canvasIndex, 99);  // moved, not made anew
    const LineRenderer* last = engine.Find("canvas98")->GetComponent<LineRenderer>();
    // With one anchor raised to 5 the height at t is 5 · t³, about 4.7 at t = 0.98, so the bound
    // leaves room for a last line that ends a little short of the anchor.
    EXPECT_GT(last->points[1].y, 4.0f);
    engine.DestroyAll();
}

}  // namespace
}  // namespace sw::game
