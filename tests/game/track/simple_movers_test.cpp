/*
 * Checks a set of small level components, most of which turn objects at a steady rate. Each entry
 * of kMovers adds one such component to an object and returns the turns it should make, and a
 * single test plays one second of frames and compares every object with that description. The
 * other tests cover missing targets, the shared AutoRotate pointer, switching objects on, the
 * camera's depth mode and the field names that level data has to use.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/track/asteroidrotate.hpp"
#include "game/track/auto_rotate.hpp"
#include "game/track/depth.hpp"
#include "game/track/enableon_awake.hpp"
#include "game/track/floor_segment_rotation.hpp"
#include "game/track/helicopter_wings_rotation.hpp"
#include "game/track/helix_model_roate.hpp"
#include "game/track/rotate_cube.hpp"
#include "game/track/rotate_cylinder.hpp"
#include "game/track/rotate_obstacle.hpp"
#include "game/track/rotate_propeller.hpp"
#include "game/track/round_tank_rotator.hpp"
#include "game/track/wheel_rotation.hpp"
#include "game/track/wind_turbine_rotator.hpp"
#include "platform/core/blueprint.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"

namespace sw::game::test {
namespace {

// Sixty of these make one second, after which the angle turned equals the rate in degrees per
// second.
constexpr double kFrame = 1.0 / 60.0;
const glm::vec3 kUp{0, 1, 0};
// A turn of +30° about this axis is one of -30° about +x, so a mover that turns that way can be
// listed with a positive rate.
const glm::vec3 kLeft{-1, 0, 0};
const glm::vec3 kForward{0, 0, 1};
// Every turned object starts tilted, so a turn about a world axis would show.
const glm::vec3 kTilt{20, 40, 10};

/// An object a mover turns, the own axis it must turn about and at what rate (°/s).
struct Spun {
    GameObject* object;
    glm::vec3 axis;
    float rate;
};

GameObject* Part(Engine& e, const std::string& name) {
    GameObject* o = e.CreateObject(name);
    o->transform().rotation(EulerToQuat(kTilt));
    return o;
}

struct MoverCase {
    const char* name;
    // Gets the tilted object that carries the mover. Movers with target fields create their
    // targets in the engine and return those; the others return own itself. The pointers are good
    // only while that engine lives.
    std::function<std::vector<Spun>(Engine&, GameObject& own)> build;
};

const MoverCase kMovers[] = {
    {"RotateCube",
     [](Engine& e, GameObject& own) {
         auto* m = own.AddComponent<RotateCube>();
         m->RotateObject = Part(e, "cube");
         m->SpeedOfObject = 30;
         return std::vector<Spun>{{m->RotateObject.Get(), kUp, 30}};
     }},
    {"RotateCylinder",
     [](Engine& e, GameObject& own) {
         auto* m = own.AddComponent<RotateCylinder>();
         m->RotateObject = Part(e, "cylinder");
         m->SpeedOfObject = 30;
         return std::vector<Spun>{{m->RotateObject.Get(), kLeft, 30}};
     }},
    {"RotateObstacle",
     [](Engine& e, GameObject& own) {
         auto* m = own.AddComponent<RotateObstacle>();
         m->RotateObject = Part(e, "obstacle");
         // A negative speed shows that the sign is passed on to the turn and not only the size.
         m->SpeedOfObject = -45;
         return std::vector<Spun>{{m->RotateObject.Get(), kForward, -45}};
     }},
    {"RotatePropeller",
     [](Engine& e, GameObject& own) {
         auto* m = own.AddComponent<RotatePropeller>();
         // Two parts show that the whole list turns, not just its first entry.
         m->ListOfRotatePropeller = {Part(e, "p1"), Part(e, "p2")};
         m->Speed = 60;
         return std::vector<Spun>{{m->ListOfRotatePropeller[0].Get(), kForward, 60},
                                  {m->ListOfRotatePropeller[1].Get(), kForward, 60}};
     }},
    {"RoundTankRotator",
     [](Engine& e, GameObject& own) {
         auto* m = own.AddComponent<RoundTankRotator>();
         m->NoOfRotateObj = {Part(e, "t1"), Part(e, "t2")};
         m->SpeedOfObject = 25;
         return std::vector<Spun>{{m->NoOfRotateObj[0].Get(), kUp, 25},
                                  {m->NoOfRotateObj[1].Get(), kUp, 25}};
     }},
    {"FloorSegmentRotation",
     [](Engine& e, GameObject& own) {
         auto* m = own.AddComponent<FloorSegmentRotation>();
         m->FloorSegment = {Part(e, "s1")};
         m->SpeedOfSegment = 15;
         return std::vector<Spun>{{m->FloorSegment[0].Get(), kUp, 15}};
     }},
    {"WindTurbineRotator",
     [](Engine& e, GameObject& own) {
         auto* m = own.AddComponent<WindTurbineRotator>();
         // The first turbine turns at TurbineSpeed and the later ones at twice that. It takes
         // three entries to tell this rule from a speed that grows with the index, which would
         // give 20, 40 and 60 instead of 20, 40 and 40.
         m->NumberOfTurbines = {Part(e, "w1"), Part(e, "w2"), Part(e, "w3")};
         m->TurbineSpeed = 20;
         return std::vector<Spun>{{m->NumberOfTurbines[0].Get(), kLeft, 20},
                                  {m->NumberOfTurbines[1].Get(), kLeft, 40},
                                  {m->NumberOfTurbines[2].Get(), kLeft, 40}};
     }},
    {"WheelRotation",
     [](Engine&, GameObject& own) {
         // There is no target field here: the component turns the object it sits on.
         own.AddComponent<WheelRotation>()->SpeedOfWheel = 35;
         return std::vector<Spun>{{&own, kUp, 35}};
     }},
    {"HelixModelRoate",
     [](Engine&, GameObject& own) {
         own.AddComponent<HelixModelRoate>()->HelixSpeed = 50;
         return std::vector<Spun>{{&own, kUp, 50}};
     }},
    {"HelicopterWingsRotation",
     [](Engine& e, GameObject& own) {
         auto* m = own.AddComponent<HelicopterWingsRotation>();
         // Both parts share one speed but turn about different axes of their own, the main one
         // about up and the tail about left.
         m->HelicopterWings = Part(e, "main");
         m->BackSideWings = Part(e, "tail");
         m->WingsSpeed = 70;
         return std::vector<Spun>{{m->HelicopterWings.Get(), kUp, 70},
                                  {m->BackSideWings.Get(), kLeft, 70}};
     }},
    {"asteroidrotate",
     [](Engine&, GameObject& own) {
         own.AddComponent<asteroidrotate>()->speed = 30;
         // This mover turns against its speed value: 30 must come out as -30°/s about up.
         return std::vector<Spun>{{&own, kUp, -30}};
     }},
    {"AutoRotate x",
     [](Engine&, GameObject& own) {
         // With a single non-zero component the result is a plain turn about that axis, which one
         // Spun can describe; the z case below adds a negative value.
         own.AddComponent<AutoRotate>()->RotateValues = {30, 0, 0};
         return std::vector<Spun>{{&own, {1, 0, 0}, 30}};
     }},
    {"AutoRotate z",
     [](Engine&, GameObject& own) {
         own.AddComponent<AutoRotate>()->RotateValues = {0, 0, -45};
         return std::vector<Spun>{{&own, {0, 0, 1}, -45}};
     }},
};

TEST(SimpleMovers, EachTurnsItsObjectsAboutTheirOwnAxisAtItsRate) {
    for (const MoverCase& c : kMovers) {
        SCOPED_TRACE(c.name);
        Engine engine;
        GameObject* own = Part(engine, "own");
        const std::vector<Spun> spun = c.build(engine, *own);
        // A bystander the mover does not list stays put.
        GameObject* bystander = Part(engine, "bystander");
        // The poses are taken after build() and before the first frame, so they are the true start
        // of each turn.
        std::vector<glm::quat> start;
        for (const Spun& s : spun) start.push_back(s.object->transform().rotation());
        for (int i = 0; i < 60; ++i) engine.Frame(kFrame);
        for (std::size_t i = 0; i < spun.size(); ++i) {
            SCOPED_TRACE(spun[i].object->name());
            // Multiplying on the right turns about the object's own axis; on the left it would be
            // a turn about a world axis. One second has passed, so the rate is also the angle.
            const glm::quat expected =
                start[i] * glm::angleAxis(glm::radians(spun[i].rate), glm::normalize(spun[i].axis));
            const glm::quat got = spun[i].object->transform().rotation();
            EXPECT_NEAR(std::abs(glm::dot(got, expected)), 1.0f, 1e-5f);
            // The own axis itself keeps its direction in the world.
            const glm::vec3 axisBefore = start[i] * spun[i].axis;
            const glm::vec3 axisAfter = got * spun[i].axis;
            EXPECT_NEAR(glm::distance(axisBefore, axisAfter), 0.0f, 1e-4f);
        }
        // Wrapping one side in std::string compares the text; two bare character pointers would
        // compare addresses.
        if (c.name != std::string("WheelRotation") && c.name != std::string("HelixModelRoate")) {
            const glm::quat still = bystander->transform().rotation();
            EXPECT_NEAR(std::abs(glm::dot(still, EulerToQuat(kTilt))), 1.0f, 1e-6f);
        }
    }
}

TEST(SimpleMovers, MissingObjectsAreSkippedAndTheRestStillTurn) {
    Engine engine;
    GameObject* own = engine.CreateObject("own");
    auto* turbines = own->AddComponent<WindTurbineRotator>();
    GameObject* gone = engine.CreateObject("gone");
    // It starts without a tilt, so its rotation after the run is the turn itself.
    GameObject* kept = engine.CreateObject("kept");
    // The list mixes an object destroyed below, a null and a live one. The live one comes last, so
    // a loop that stopped at a missing entry would leave it unturned.
    turbines->NumberOfTurbines = {gone, nullptr, kept};
    turbines->TurbineSpeed = 10;
    // RotateObject is left unset, so this mover has to get through its frames without a target.
    auto* cube = own->AddComponent<RotateCube>();
    cube->SpeedOfObject = 10;
    engine.Destroy(gone);
    for (int i = 0; i < 30; ++i) engine.Frame(kFrame);
    // Entry 2 is a later turbine: twice the speed for half a second.
    const glm::quat expected = glm::angleAxis(glm::radians(10.0f), kLeft);
    EXPECT_NEAR(std::abs(glm::dot(kept->transform().rotation(), expected)), 1.0f, 1e-5f);
}

TEST(SimpleMovers, AutoRotateKeepsItsLiveInstance) {
    Engine engine;
    auto* first = engine.CreateObject("a")->AddComponent<AutoRotate>();
    // No frame has run yet: adding the component is enough to set the pointer.
    EXPECT_EQ(AutoRotate::myScript, first);
    GameObject* second = engine.CreateObject("b");
    auto* latest = second->AddComponent<AutoRotate>();
    EXPECT_EQ(AutoRotate::myScript, latest);
    // The pointer names the newer instance by now, so the end of the older one must not clear it.
    // The frame after each Destroy gives a deferred removal time to happen before the check.
    engine.Destroy(&first->gameObject());
    engine.Frame(kFrame);
    EXPECT_EQ(AutoRotate::myScript, latest);
    engine.Destroy(second);
    engine.Frame(kFrame);
    EXPECT_EQ(AutoRotate::myScript, nullptr);
}

TEST(SimpleMovers, EnableonAwakeSwitchesItsListOnWhenItsObjectFirstComesToLife) {
    Engine engine;
    GameObject* a = engine.CreateObject("a");
    GameObject* b = engine.CreateObject("b");
    a->SetActive(false);
    b->SetActive(false);
    GameObject* holder = engine.CreateObject("holder");
    // The holder goes off before the component is added, because one that woke at once would find
    // its list still empty.
    holder->SetActive(false);
    auto* enabler = holder->AddComponent<EnableonAwake>();
    enabler->GameobjecstTobeenableonStart = {a, nullptr, b};
    // A full frame under an inactive holder must leave the list alone.
    engine.Frame(kFrame);
    EXPECT_FALSE(a->activeSelf());
    // No frame runs between this call and the checks, so the list has to be switched on within
    // SetActive itself. The null between a and b must not keep b from its turn.
    holder->SetActive(true);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
}

TEST(SimpleMovers, DepthSetsTheCamerasDepthModeFromLevelData) {
    Engine engine;
    // Mode 3 is a set of flags with the two lowest bits on, which must read back as Depth and
    // DepthNormals without MotionVectors. The cam reference names a child that stands later in the
    // document than the component using it.
    auto blueprint = Blueprint::FromJson(Json::parse(R"({
        "name": "Rig",
        "components": [{"type": "depth", "cam": {"ref": "Eye"}, "mode": 3}],
        "children": [{"name": "Eye", "components": [{"type": "Camera"}]}]
    })"),
                                         "rig.json");
    GameObject* rig = engine.Instantiate(*blueprint);
    Camera* camera = rig->transform().Find("Eye")->gameObject().GetComponent<Camera>();
    EXPECT_EQ(camera->depthTextureMode, 0);
    // Building the rig leaves the camera's mode at 0; it takes this frame for the component to
    // apply its own.
    engine.Frame(kFrame);
    EXPECT_TRUE(camera->HasDepthTexture(DepthTextureMode::Depth));
    EXPECT_TRUE(camera->HasDepthTexture(DepthTextureMode::DepthNormals));
    EXPECT_FALSE(camera->HasDepthTexture(DepthTextureMode::MotionVectors));
}

}  // namespace
}  // namespace sw::game::test

namespace sw::game::test {
namespace {

// Level data finds fields by these exact strings, so renaming a member's field breaks existing
// levels even though the code still compiles. Odd spellings are therefore part of the format.
TEST(SimpleMovers, EveryMoverTakesItsLevelDataFieldsByTheirNames) {
    struct Case {
        const char* type;
        std::vector<std::string> fields;
    };
    // Types are looked up by name, so those without an include above can be listed too. Sinewave
    // has an empty list, which means that giving it a field fails the test as well. The fourth
    // flag of the two AI handlers starts with a small i, unlike the three before it.
    const Case cases[] = {
        {"RotateCube", {"RotateObject", "SpeedOfObject"}},
        {"RotateCylinder", {"RotateObject", "SpeedOfObject"}},
        {"RotateObstacle", {"RotateObject", "SpeedOfObject"}},
        {"RotatePropeller", {"ListOfRotatePropeller", "Speed"}},
        {"RoundTankRotator", {"NoOfRotateObj", "SpeedOfObject"}},
        {"FloorSegmentRotation", {"FloorSegment", "SpeedOfSegment"}},
        {"WindTurbineRotator", {"NumberOfTurbines", "TurbineSpeed"}},
        {"WheelRotation", {"SpeedOfWheel"}},
        {"HelixModelRoate", {"HelixSpeed"}},
        {"HelicopterWingsRotation", {"HelicopterWings", "BackSideWings", "WingsSpeed"}},
        {"asteroidrotate", {"speed"}},
        {"AutoRotate", {"RotateValues"}},
        {"ObstacleMovement", {"Speed", "Length", "direction"}},
        {"Sinewave", {}},
        {"EnableonAwake", {"GameobjecstTobeenableonStart"}},
        {"depth", {"cam", "mode"}},
        {"RotationController", {"direction", "Speed", "isConinues", "AngleToRotate", "lastbullet"}},
        {"RotationCOntroller_Obstacle",
         {"direction", "Speed", "isConinues", "AngleToRotate", "lastbullet"}},
        {"AICarHandler1",
         {"TargetObject1", "TargetObject2", "TargetObject3", "TargetObject4",
          "_IsBoolTargetObject1", "_IsBoolTargetObject2", "_IsBoolTargetObject3",
          "_isBoolTargetObject4"}},
        {"AIPlaneHandler",
         {"TargetObject1", "TargetObject2", "TargetObject3", "TargetObject4",
          "_IsBoolTargetObject1", "_IsBoolTargetObject2", "_IsBoolTargetObject3",
          "_isBoolTargetObject4", "AIWing", "SpeedOfWing"}},
        {"ColorChange", {"Is_ColorChange"}},
        {"Move", {"speed", "Tiles"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const ComponentType* type = ComponentRegistry::Global().Find(c.type);
        // An unregistered type ends the whole test here, because the pointer is used next; a wrong
        // field list below is only recorded and the loop goes on.
        ASSERT_NE(type, nullptr);
        std::vector<std::string> names;
        for (const auto& f : type->fields()) names.push_back(f.name);
        // The vectors are compared entry by entry, so a missing, extra or reordered field fails,
        // not only a renamed one.
        EXPECT_EQ(names, c.fields);
    }
}

}  // namespace
}  // namespace sw::game::test
