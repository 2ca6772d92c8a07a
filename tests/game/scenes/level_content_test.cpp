// The shipped levels as a whole: fifty of them in five worlds, each named and different,
// every track piece and mover used somewhere, and a difficulty curve that rises.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "game/scenes/level_model.hpp"

namespace sw::game {
namespace {

namespace fs = std::filesystem;

// One level as read from disk: its full path, used in failure messages, the number of its world
// and its parsed document.
struct Shipped {
    std::string file;
    int world = 0;
    Json doc;
};

// Reads world01/level01 to world05/level10 in order, anew on each call, so the result is sorted by
// world and then by level. Comparing the first and last level of a world relies on that order.
std::vector<Shipped> Levels() {
    std::vector<Shipped> out;
    for (int world = 1; world <= 5; ++world) {
        for (int i = 1; i <= 10; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, "/data/levels/world%02d/level%02d.json", world, i);
            const std::string file = std::string(STUNTWAY_SOURCE_DIR) + name;
            std::ifstream in(file);
            // A file that won't open is skipped in silence; the test that expects 50 levels is
            // what notices it. Malformed JSON is not skipped: the parse throws.
            if (!in) continue;
            out.push_back({file, world, Json::parse(in)});
        }
    }
    return out;
}

// Walks the tree depth first and adds each component type it meets to the caller's set, so one set
// can gather many levels. A node lacking components or children counts as having an empty list,
// which also ends the recursion.
void Types(const Json& node, std::set<std::string>& out) {
    for (const Json& c : node.value("components", Json::array()))
        out.insert(c.value("type", std::string()));
    for (const Json& child : node.value("children", Json::array())) Types(child, out);
}

// Adds up the straight distances between neighbouring route points: points at z = 0, 20 and 40
// give 20 + 20 = 40 m. A route with no points or a single one has length 0.
float RouteLength(const Json& doc) {
    const LevelModel level(doc);
    float length = 0.0f;
    for (std::size_t i = 1; i < level.route().size(); ++i)
        length += glm::length(level.route()[i] - level.route()[i - 1]);
    return length;
}

TEST(LevelContent, FiftyNamedDistinctLevelsInFiveWorlds) {
    const auto levels = Levels();
    ASSERT_EQ(levels.size(), 50u);
    std::set<std::string> names, shapes;
    for (const Shipped& l : levels) {
        const std::string name = l.doc.value("name", std::string());
        EXPECT_FALSE(name.empty()) << l.file;
        EXPECT_TRUE(names.insert(name).second) << l.file << ": name \"" << name << "\" is taken";
        // The route has to be the second component of every level for this lookup. Tracks are
        // compared by their dumped text, so a change in a single coordinate is enough to make two
        // of them different.
        EXPECT_TRUE(shapes.insert(l.doc["components"][1]["points"].dump()).second)
            << l.file << " repeats a track";
    }
}

TEST(LevelContent, EveryTrackPieceAndMoverAppearsSomewhere) {
    const char* const pieces[] = {"RampEnter",
                                  "SlideRampEnter",
                                  "SlideRampExit",
                                  "RollerTrigger",
                                  "RollerDrumsTrigger",
                                  "ConcreteHandler",
                                  "CubeTriggerAction",
                                  "DoorOpenAnimation",
                                  "animationsenabletriggers",
                                  "ObstacleTrigger",
                                  "AICarMoveHorizontally",
                                  "AIHandler",
                                  "HeliCopterMovement",
                                  "WindTurbine",
                                  "CheerGirlController",
                                  "Rampsrestart",
                                  "MovementAnimation",
                                  "CubeMoveTo",
                                  "ObjectRotateTo",
                                  "MoveHeliCopter",
                                  "RotateCube",
                                  "RotateCylinder",
                                  "RotateObstacle",
                                  "RotatePropeller",
                                  "RoundTankRotator",
                                  "FloorSegmentRotation",
                                  "WindTurbineRotator",
                                  "WheelRotation",
                                  "HelixModelRoate",
                                  "HelicopterWingsRotation",
                                  "asteroidrotate",
                                  "AutoRotate",
                                  "ObstacleMovement",
                                  "Sinewave",
                                  "RotationController",
                                  "RotationCOntroller_Obstacle",
                                  "AICarHandler1",
                                  "AIPlaneHandler",
                                  "ColorChange",
                                  "EnableonAwake",
                                  "Move",
                                  "ObstacleCollision",
                                  "CameraOnjump",
                                  "CameraSmoothMovement",
                                  "Coins"};
    // One set collects the types of all levels, so a piece need appear only once anywhere. Names
    // match exactly, capitals and odd spelling included.
    std::set<std::string> used;
    for (const Shipped& l : Levels()) Types(l.doc, used);
    for (const char* piece : pieces) EXPECT_TRUE(used.count(piece)) << piece << " is in no level";
}

TEST(LevelContent, EachWorldRunsLongerThanTheOneBeforeAndEndsLongerThanItStarts) {
    std::map<int, std::vector<float>> lengths;
    // The map orders the worlds by number and each list keeps level order. An entry exists only
    // once a length is added to it, so the mean below never divides by zero.
    for (const Shipped& l : Levels()) lengths[l.world].push_back(RouteLength(l.doc));
    // The first world is measured against 0, so it only needs a positive mean length.
    float previousMean = 0.0f;
    for (const auto& [world, list] : lengths) {
        float sum = 0.0f;
        for (float v : list) sum += v;
        const float mean = sum / static_cast<float>(list.size());
        EXPECT_GT(mean, previousMean) << "world " << world << " is shorter than the one before";
        // Only the two ends are compared; a level in the middle may be shorter than the one before
        // it.
        EXPECT_GT(list.back(), list.front())
            << "world " << world << "'s last level is no longer than its first";
        previousMean = mean;
    }
}

}  // namespace
}  // namespace sw::game
