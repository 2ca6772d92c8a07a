/*
 * Feeds the level checker one small level held as JSON, first intact and then with one rule broken
 * at a time. Every broken case starts from a fresh copy, edits it through a callback and looks for
 * a problem with the expected path and message. Since the intact level must yield no problem, what
 * a broken case reports comes from its edit. Paths count children from 0 in the order the fixture
 * lists them, so reordering or inserting there shifts the expected paths.
 */
#include "game/scenes/level_checker.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace sw::game {
namespace {

// The smallest level the checker passes: a 60 m road, a save point, a coin and the marks.
Json CleanLevel() {
    // The road is 60 m long, centred at z = 20 and 1 m thick around y = -0.5, so it spans z -10 to
    // 50 with its surface at y = 0. Heights and distances expected below follow from that. The
    // children take indices 0 to 10, and a case that appends one finds it at children[11].
    return Json::parse(R"({
      "name": "Fixture",
      "components": [
        {"type": "SavePointManager", "ListOfStartParticles": [{"ref": "Fx"}],
         "ListOfEndParticles": [{"ref": "Fx"}], "CameraRotateObj": [{"ref": "View"}],
         "LcTrigger": {"ref": "LC_Trigger"}},
        {"type": "LevelRoute", "points": [[0, 0.5, 0], [0, 0.5, 20], [0, 0.5, 40]], "speeds": [10, 10, 10]}
      ],
      "children": [
        {"name": "Road", "position": [0, -0.5, 20], "scale": [10, 1, 60],
         "components": [{"type": "BoxCollider"}]},
        {"name": "PlayerPosition", "position": [0, 0.7, 2]},
        {"name": "LF_Trigger", "position": [0, -16, 20],
         "components": [{"type": "BoxCollider", "isTrigger": true, "size": [300, 6, 300]}]},
        {"name": "CameraTrigger", "tag": "CameraTrigger", "position": [0, 2, 30],
         "components": [{"type": "BoxCollider", "isTrigger": true, "size": [14, 6, 8]}]},
        {"name": "LC_Trigger", "position": [0, 2, 38],
         "components": [{"type": "BoxCollider", "isTrigger": true, "size": [14, 6, 6]}]},
        {"name": "center", "position": [0, 0.5, 40]},
        {"name": "particleFinal", "components": [{"type": "ParticleSystem"}]},
        {"name": "Fx", "position": [6, 5, 40], "components": [{"type": "ParticleSystem"}]},
        {"name": "View", "position": [10, 5, 30]},
        {"name": "SavePoint", "tag": "SavePoint", "position": [0, 0.6, 10],
         "components": [{"type": "BoxCollider", "isTrigger": true, "size": [12, 5, 6]}]},
        {"name": "Coin", "position": [2, 1, 15],
         "components": [{"type": "Coins", "CoinsValue": 1},
                        {"type": "SphereCollider", "isTrigger": true, "radius": 1.2}]}
      ]
    })");
}

// Returns a reference into the level, so an assignment through it edits the fixture itself. It
// looks at direct children only and takes the first match. Use the reference before the children
// array grows, which may move its elements.
Json& Child(Json& level, const std::string& name) {
    for (Json& c : level["children"])
        if (c["name"] == name) return c;
    // Throwing stops a case whose name matches nothing from quietly testing an unbroken level.
    throw std::runtime_error("fixture has no " + name);
}

TEST(LevelChecker, CleanFixtureHasNoProblems) {
    const auto problems = LevelChecker({}).Check(CleanLevel(), "fixture.json");
    for (const auto& p : problems) ADD_FAILURE() << p.Text();
}

struct BrokenCase {
    const char* rule;
    // Gets the limits as well as the level, so that a case can tighten a threshold.
    std::function<void(Json&, LevelChecker::Limits&)> breakIt;
    const char* path;     // where the problem must be reported
    const char* message;  // a piece of the message, with the value
};

const BrokenCase kBroken[] = {
    {"one start point", [](Json& l, auto&) { Child(l, "PlayerPosition")["name"] = "Start"; }, "",
     "expected one \"PlayerPosition\" start point, found 0"},
    {"marked volume is a trigger",
     [](Json& l, auto&) { Child(l, "CameraTrigger")["components"][0]["isTrigger"] = false; },
     "children[3]", "no trigger collider"},
    {"finish freeze reference",
     [](Json& l, auto&) { l["components"][0]["LcTrigger"]["ref"] = "center"; },
     "components[0].LcTrigger", "\"center\" should be the \"LC_Trigger\""},
    {"references resolve",
     [](Json& l, auto&) { l["components"][0]["ListOfStartParticles"][0]["ref"] = "Nowhere"; },
     "components[0].ListOfStartParticles", "no object at path \"Nowhere\""},
    {"trigger deep enough",
     [](Json& l, auto&) { Child(l, "CameraTrigger")["components"][0]["size"][2] = 1.5; },
     "children[3].components[0]", "1.50 m deep along the route, needs 2.16 m"},
    {"trigger deep enough on what carries it",
     [](Json& l, auto&) {
         // The zone is 3 m deep, enough for the 2.16 m asked of a still trigger. Its carrier moves
         // at 20 m/s, which adds in full to the vehicle's 36 though the motion is sideways: 56 m/s
         // x 0.06 s = 3.36 m, and 3 m falls short.
         l["children"].push_back(Json::parse(R"({"name": "Carrier", "position": [0, 0, 25],
             "components": [{"type": "ObstacleMovement", "Speed": 20, "Length": 1, "direction": [1, 0, 0]}],
             "children": [{"name": "Zone", "position": [0, 1, 0],
               "components": [{"type": "BoxCollider", "isTrigger": true, "size": [12, 4, 3]}]}]})"));
     },
     "children[11].children[0].components[0]",
     "3.00 m deep along the route, needs 3.36 m (56.00 m/s"},
    {"coin within reach",
     [](Json& l, auto&) {
         Child(l, "Coin")["position"] = {20, 1, 15};
     },
     "children[10]", "20.00 m beside"},
    {"route on the road",
     [](Json& l, auto&) {
         l["components"][1]["points"][1] = {30, 0.5, 20};
     },
     "components[1].points[1]", "(30.00, 0.50, 20.00) has no road under it"},
    {"route continuous",
     [](Json& l, auto&) {
         // The speeds are cut to two as well, to keep one per waypoint. z = 55 is also past the
         // road's end at 50, so other problems may come with the expected one.
         l["components"][1]["points"] = {{0, 0.5, 0}, {0, 0.5, 55}};
         l["components"][1]["speeds"] = {10, 10};
     },
     "components[1].points[1]", "55.00 m from the one before"},
    {"a speed per waypoint",
     [](Json& l, auto&) {
         l["components"][1]["speeds"] = {10, 10};
     },
     "components[1].speeds", "3 points, 2 speeds"},
    {"fail volume under the track",
     [](Json& l, auto&) {
         // Centred at z = 20, a 30 m box covers z 5 to 35, which leaves the first waypoint at z =
         // 0 outside.
         Child(l, "LF_Trigger")["components"][0]["size"] = {30, 6, 30};
     },
     "components[1].points[0]", "not under waypoint (0.00, 0.50, 0.00)"},
    {"save point on the road", [](Json& l, auto&) { Child(l, "SavePoint")["position"][1] = 1.6; },
     "children[9]", "stands 1.60 m above the road"},
    {"save point faces along the road",
     [](Json& l, auto&) {
         Child(l, "SavePoint")["rotation"] = {0, 90, 0};
     },
     "children[9]", "faces 90.00 degrees away"},
    {"a fail costs little driving",
     [](Json& l, LevelChecker::Limits& limits) {
         // At 1 m/s, the 20 m from the save point at z = 10 to the camera trigger at z = 30 take
         // 20 s, over the limit of 15.
         l["components"][1]["speeds"] = {1, 1, 1};
         limits.maxRestartGap = 15.0f;
     },
     "children[3]", "20.00 s of driving since the last restart point"},
    {"endless road has two tiles",
     [](Json& l, auto&) {
         l["children"].push_back(Json::parse(R"({"name": "Endless", "position": [40, 0, 0],
             "components": [{"type": "Move", "speed": 5, "Tiles": [{"ref": "Road"}]}]})"));
     },
     "children[11].components[0].Tiles", "two tiles or more, found 1"},
    {"enumeration in range",
     [](Json& l, auto&) { Child(l, "Coin")["components"][0]["CoinsValue"] = 3; },
     "children[10].components[0].CoinsValue", "3 is not one of 1 or 5"},
    {"no two objects in one place",
     [](Json& l, auto&) { l["children"].push_back(Child(l, "Coin")); }, "children[11]",
     "same size and pieces as \"Coin\" (children[10])"},
};

TEST(LevelChecker, EachBrokenRuleIsReportedWithFilePathAndValue) {
    for (const BrokenCase& c : kBroken) {
        SCOPED_TRACE(c.rule);
        Json level = CleanLevel();
        LevelChecker::Limits limits;
        c.breakIt(level, limits);
        const auto problems = LevelChecker(limits).Check(level, "broken.json");
        bool found = false;
        for (const auto& p : problems) {
            EXPECT_EQ(p.file, "broken.json");
            // The path must match exactly, the message only in part. Further problems are allowed,
            // because one edit can break several rules.
            if (p.path == c.path && p.message.find(c.message) != std::string::npos) found = true;
        }
        if (!found) {
            std::string all;
            for (const auto& p : problems) all += "\n  " + p.Text();
            ADD_FAILURE() << "expected at " << c.path << ": " << c.message << "; got:" << all;
        }
    }
}

TEST(LevelChecker, FastestVehicleComesFromTheBlueprintsTuning) {
    const std::string dir = STUNTWAY_SOURCE_DIR "/data/vehicles/";
    // Vehicle 2's tuning sets 36 m/s; the others are slower or take the 30 m/s default.
    EXPECT_FLOAT_EQ(LevelChecker::FastestVehicle({dir + "1.json", dir + "2.json", dir + "3.json"}),
                    36.0f);
    // Without vehicle 2 the result drops to 30, so it depends on the files given.
    EXPECT_FLOAT_EQ(LevelChecker::FastestVehicle({dir + "1.json"}), 30.0f);
}

}  // namespace
}  // namespace sw::game
