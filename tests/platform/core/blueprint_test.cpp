/*
 * Follows level data from JSON text to live objects and on to copies of them. Blueprint::FromJson
 * and Blueprint::Load check a document and throw a BlueprintError for bad data, and
 * Engine::Instantiate then builds the tree and fills in fields and references. Two test components
 * cover the kinds of field that are exercised, including references that point up and down the
 * tree. Many tests are tables of small documents paired with the message expected, so the wording
 * and the place named in each error are part of what is checked.
 */
#include <gtest/gtest.h>

#include "platform/core/blueprint.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "tests/support/run_binary.hpp"
#include "tests/support/temp_dir.hpp"

namespace sw {
namespace {

// Has a field for each kind of value these tests load: numbers, a flag, text, a vector, lists, and
// references to objects and components. The two SeenAtCreate members are left out of the
// registration below, because they record what OnCreate found and are not set from data. Their
// starting values, -1 and false, differ from what a correctly filled component records for the
// wheel.
struct BpSpinner : Component {
    float speed = 1;
    int turns = 0;
    bool clockwise = false;
    std::string label;
    glm::vec3 axis{0, 1, 0};
    std::vector<int> steps;
    Ref<GameObject> pivot;
    Ref<Transform> tip;
    std::vector<Ref<GameObject>> spokes;
    float speedSeenAtCreate = -1;
    bool pivotSeenAtCreate = false;
    void OnCreate() override {
        speedSeenAtCreate = speed;
        pivotSeenAtCreate = static_cast<bool>(pivot);
    }
};
// Refers to a component and not an object, so the object at the path must also carry a BpSpinner.
struct BpTarget : Component {
    Ref<BpSpinner> spinner;
};

SW_REGISTER_COMPONENT(BpSpinner) {
    t.Field("speed", &BpSpinner::speed)
        .Field("turns", &BpSpinner::turns)
        .Field("clockwise", &BpSpinner::clockwise)
        .Field("label", &BpSpinner::label)
        .Field("axis", &BpSpinner::axis)
        .Field("steps", &BpSpinner::steps)
        .Field("pivot", &BpSpinner::pivot)
        .Field("tip", &BpSpinner::tip)
        .Field("spokes", &BpSpinner::spokes);
}
SW_REGISTER_COMPONENT(BpTarget) {
    t.Field("spinner", &BpTarget::spinner);
}

// Reference paths start at the root of the document, not at the object that holds them. The empty
// path inside Arm therefore means Wheel, and Arm/Tip is reached from Wheel. Arm is inactive, which
// lets the tests look at an object that is built but has not had its creation hooks.
const char* kWheel = R"({
  "name": "Wheel", "tag": "Prop", "position": [1, 2, 3], "rotation": [0, 90, 0],
  "components": [ { "type": "BpSpinner", "speed": 2.5, "turns": 3, "clockwise": true,
                    "label": "hub", "axis": [1, 0, 0], "steps": [1, 2, 3],
                    "pivot": {"ref": "Arm"}, "tip": {"ref": "Arm/Tip"},
                    "spokes": [{"ref": "Arm"}, {"ref": ""}] } ],
  "children": [
    { "name": "Arm", "active": false,
      "components": [ { "type": "BpTarget", "spinner": {"ref": ""} } ],
      "children": [ { "name": "Tip", "position": [0, 0, 2] } ] }
  ]
})";

TEST(Blueprint, InstantiatesTheTreeWithFieldsAndReferences) {
    Engine engine;
    auto bp = Blueprint::FromJson(Json::parse(kWheel), "wheel.json");
    GameObject* wheel = engine.Instantiate(*bp);
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->tag(), "Prop");
    auto* s = wheel->GetComponent<BpSpinner>();
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->speed, 2.5f);
    EXPECT_EQ(s->turns, 3);
    EXPECT_TRUE(s->clockwise);
    EXPECT_EQ(s->label, "hub");
    EXPECT_EQ(s->steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(s->axis, glm::vec3(1, 0, 0));
    // The plain Find skips inactive objects, so Arm and its child need this search.
    GameObject* arm = engine.FindIncludingInactive("Wheel/Arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(s->pivot.Get(), arm);
    // A reference typed as Transform resolves to that component of the object at the path.
    EXPECT_EQ(s->tip.Get(), &engine.FindIncludingInactive("Wheel/Arm/Tip")->transform());
    ASSERT_EQ(s->spokes.size(), 2u);
    EXPECT_EQ(s->spokes[1].Get(), wheel);
    // Creation hooks see the fields, references included.
    EXPECT_FLOAT_EQ(s->speedSeenAtCreate, 2.5f);
    EXPECT_TRUE(s->pivotSeenAtCreate);
    // The inactive child's component exists with its reference, not created yet.
    EXPECT_EQ(arm->GetComponent<BpTarget>()->spinner.Get(), s);
    EXPECT_FALSE(arm->activeSelf());
    // A turn of 90 degrees about the y axis points forward along +x.
    EXPECT_NEAR(wheel->transform().forward().x, 1.0f, 1e-5f);
}

TEST(Blueprint, BadDataFailsWithOneErrorNamingFilePlaceAndValue) {
    struct Case {
        const char* doc;
        const char* message;
    };
    // Each message has the form file, place, reason. The place is a path into the JSON with
    // indices counted from zero, such as children[0].components[0].speeed.
    const Case cases[] = {
        {R"({"name": "A", "components": [{"type": "Nope"}]})",
         "level.json: components[0].type: unknown component type \"Nope\""},
        {R"({"name": "A", "children": [{"name": "B", "components": [{"type": "BpSpinner", "speeed": 1}]}]})",
         "level.json: children[0].components[0].speeed: unknown field \"speeed\" of BpSpinner"},
        {R"({"name": "A", "components": [{"type": "BpSpinner", "speed": "fast"}]})",
         "level.json: components[0].speed: expected a number, got \"fast\""},
        {R"({"name": "A", "components": [{"type": "BpSpinner", "steps": [1, "x"]}]})",
         "level.json: components[0].steps: item 1: expected a whole number, got [1,\"x\"]"},
        {R"({"name": "A", "components": [{"type": "BpSpinner", "pivot": {"ref": "Arm/Tipp"}}]})",
         "level.json: components[0].pivot: no object at path \"Arm/Tipp\""},
        {R"({"name": "A", "positon": [0, 0, 0]})", "level.json: positon: unknown key \"positon\""},
        {R"({"name": "A", "scale": [1, 1]})",
         "level.json: scale: expected an array of 3 numbers, got [1,1]"},
    };
    for (const auto& c : cases) {
        try {
            // No engine exists here, so even a reference to a wrong path has to be caught from the
            // document alone.
            Blueprint::FromJson(Json::parse(c.doc), "level.json");
            // ADD_FAILURE lets the loop go on, so one accepted document doesn't hide the results
            // of the rest.
            ADD_FAILURE() << "accepted " << c.doc;
        } catch (const BlueprintError& e) {
            // The whole text is compared, so any change of wording in the loader has to be made
            // here too.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// Values the JSON can say but the game cannot hold or use: each is refused when the file is
// read, naming the place and the value, instead of wrapping round or timing out in play.
TEST(Blueprint, ValuesOutsideWhatTheFieldCanHoldOrUseAreRefused) {
    struct Case {
        const char* doc;
        const char* message;  // nullptr: accepted
    };
    // The limits are of two kinds. Some come from the type: 2147483647 is the largest 32-bit int
    // and passes while the next number fails, and 1e39 is beyond a float. Others come from the
    // field: 2e6 fits a float easily, but a position stops at 1e6, and sizes and scales may not be
    // negative. For lists and vectors the message quotes the whole value, not just the bad item.
    const Case cases[] = {
        {R"({"components": [{"type": "BpSpinner", "turns": 2147483647}]})", nullptr},
        {R"({"components": [{"type": "BpSpinner", "turns": 2147483648}]})",
         "level.json: components[0].turns: expected a whole number from -2147483648 to "
         "2147483647, got 2147483648"},
        // A float that is whole passed the old check whatever its size.
        {R"({"components": [{"type": "BpSpinner", "turns": 3e9}]})",
         "level.json: components[0].turns: expected a whole number from -2147483648 to "
         "2147483647, got 3000000000.0"},
        {R"({"components": [{"type": "BpSpinner", "steps": [1, -3e9]}]})",
         "level.json: components[0].steps: item 1: expected a whole number from -2147483648 to "
         "2147483647, got [1,-3000000000.0]"},
        {R"({"components": [{"type": "BpSpinner", "speed": 1e39}]})",
         "level.json: components[0].speed: expected a number within the range of a float, got "
         "1e+39"},
        {R"({"position": [1e308, 0, 0]})",
         "level.json: position: expected an array of 3 numbers within the range of a float, got "
         "[1e+308,0,0]"},
        {R"({"position": [0, 2e6, 0]})",
         "level.json: position: expected numbers from -1e+06 to 1e+06 (found 2000000.0), got "
         "[0,2000000.0,0]"},
        {R"({"scale": [1, -1, 1]})",
         "level.json: scale: expected numbers from 0 to 1e+06 (found -1), got [1,-1,1]"},
        {R"({"components": [{"type": "BoxCollider", "size": [1, -2, 1]}]})",
         "level.json: components[0].size: expected numbers from 0 to 1e+06 (found -2), got "
         "[1,-2,1]"},
        {R"({"components": [{"type": "SphereCollider", "radius": -0.5}]})",
         "level.json: components[0].radius: expected a number from 0 to 1e+06, got -0.5"},
        {R"({"components": [{"type": "Rigidbody", "mass": 1e30}]})",
         "level.json: components[0].mass: expected a number from 1e-07 to 1e+09, got 1e+30"},
        {R"({"components": [{"type": "Rigidbody", "mass": 1200, "drag": 0.1}]})", nullptr},
    };
    for (const auto& c : cases) {
        try {
            Blueprint::FromJson(Json::parse(c.doc), "level.json");
            // Reached when the document was accepted, which is right only for the cases without a
            // message.
            EXPECT_EQ(c.message, nullptr) << "accepted " << c.doc;
        } catch (const BlueprintError& e) {
            // ASSERT ends the test here, because the comparison below must not be given a null
            // message.
            ASSERT_NE(c.message, nullptr) << c.doc << ": " << e.what();
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(Blueprint, AFileTooDeepOrWithANumberBeyondADoubleNamesTheFile) {
    test::TempDir dir;
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    // Builds 20000 objects nested inside the root. One round of each loop would give {"name": "A",
    // "children": [{"name": "B"}]}; the first loop leaves every object open, the second closes
    // them from the inside out, and the last brace closes the root.
    std::string deep = "{\"name\": \"A\"";
    for (int i = 0; i < 20000; ++i) deep += ", \"children\": [{\"name\": \"B\"";
    for (int i = 0; i < 20000; ++i) deep += "}]";
    deep += "}";
    // 1e400 is larger than a double can hold, so it fails while the text is being parsed. The
    // 1e308 of the test above still fits a double and is refused later, by the field's range.
    const Case cases[] = {
        {"deep.json", deep, "nested deeper than"},
        {"huge.json", R"({"position": [1e400, 0, 0]})", "not valid JSON"},
    };
    for (const auto& c : cases) {
        const std::string path = (dir.path() / c.name).string();
        test::WriteFile(path, c.text);
        try {
            Blueprint::Load(path);
            ADD_FAILURE() << "loaded " << c.name;
        } catch (const BlueprintError& e) {
            // The error carries the path exactly as it was passed to Load.
            EXPECT_EQ(e.file(), path);
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

TEST(Blueprint, ReferenceToAnObjectWithoutTheComponentFailsAndLeavesNothingBehind) {
    // The place is named however deep the refused entry sits, and among repeated entries.
    const struct {
        // In the second document the first BpTarget of Deep is valid, since the empty path leads
        // to Root and Root has a BpSpinner. Only its neighbour fails, so the place must end in
        // components[1].
        const char* doc;
        const char* place;
    } cases[] = {
        {R"({"name": "Root", "components": [{"type": "BpTarget", "spinner": {"ref": "Plain"}}],
             "children": [{"name": "Plain"}]})",
         "mix.json: components[0].spinner"},
        {R"({"name": "Root", "components": [{"type": "BpSpinner"}], "children": [
               {"name": "Plain"},
               {"name": "Holder", "children": [
                  {"name": "Deep", "components": [
                     {"type": "BpTarget", "spinner": {"ref": ""}},
                     {"type": "BpTarget", "spinner": {"ref": "Plain"}}]}]}]})",
         "mix.json: children[1].children[0].components[1].spinner"},
    };
    for (const auto& c : cases) {
        // A fresh engine for each case keeps objects left over from one from being found in the
        // next.
        Engine engine;
        // This step has to succeed, as it is outside the try block: the path does exist. The
        // missing component is only reported by Instantiate.
        auto bp = Blueprint::FromJson(Json::parse(c.doc), "mix.json");
        try {
            engine.Instantiate(*bp);
            ADD_FAILURE() << "instantiated: " << c.place;
        } catch (const BlueprintError& e) {
            EXPECT_NE(std::string(e.what()).find(c.place), std::string::npos) << e.what();
        }
        // Root was part of the failed build, so finding it would mean a half-built tree stayed in
        // the engine.
        EXPECT_EQ(engine.FindIncludingInactive("Root"), nullptr) << c.place;
    }
}

TEST(Blueprint, ReferencePathsNameChildrenByNameOrPlaceOnBothTheFileAndTheObjects) {
    Engine engine;
    const char* doc = R"({"name": "Root", "children": [
        {"name": "Arm", "children": [{"name": "Tip"}]}, {"name": "Leg"}]})";
    GameObject* root = engine.Instantiate(*Blueprint::FromJson(Json::parse(doc), "paths.json"));
    GameObject* arm = engine.FindIncludingInactive("Arm");
    GameObject* tip = engine.FindIncludingInactive("Tip");
    // A part such as #1 picks a child by its index from zero, and can be mixed with names. A path
    // goes down one level per part, so Tip alone is not found from Root. One trailing slash is
    // accepted, but an empty part in the middle is not, and #2 is past the last of the two
    // children.
    const struct {
        const char* path;
        GameObject* found;
    } cases[] = {
        {"", root},
        {".", root},
        {"Arm", arm},
        {"Arm/Tip", tip},
        {"#0/#0", tip},
        {"#0/Tip", tip},
        {"Arm/", arm},
        {"#1", engine.FindIncludingInactive("Leg")},
        {"#2", nullptr},
        {"#x", nullptr},
        {"Tip", nullptr},
        {"Arm//Tip", nullptr},
        {"Arm/Tip/Nail", nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResolveBlueprintPath(*root, c.path), c.found) << "\"" << c.path << "\"";
        // The file is checked the same way before anything is built.
        Json withRef = Json::parse(doc);
        // The nested braces make an array with one component object, whose pivot is an object with
        // a single ref key.
        withRef["components"] = {{{"type", "BpSpinner"}, {"pivot", {{"ref", c.path}}}}};
        bool accepted = true;
        try {
            Blueprint::FromJson(withRef, "paths.json");
        } catch (const BlueprintError& e) {
            accepted = false;
            EXPECT_NE(std::string(e.what()).find("no object at path"), std::string::npos)
                << e.what();
        }
        // Both ways of following a path must agree: the document is accepted exactly when the live
        // tree has an object there.
        EXPECT_EQ(accepted, c.found != nullptr) << "\"" << c.path << "\"";
    }
    engine.DestroyAll();
}

TEST(Blueprint, UnreadableFileNamesTheFile) {
    try {
        // A file that can't be opened is reported with the same error type as bad content, so
        // callers can handle both in one place.
        Blueprint::Load("/nonexistent/level.json");
        ADD_FAILURE();
    } catch (const BlueprintError& e) {
        EXPECT_EQ(e.file(), "/nonexistent/level.json");
    }
}

TEST(Blueprint, CloneCopiesFieldsAndPointsInnerReferencesAtTheCopies) {
    Engine engine;
    auto bp = Blueprint::FromJson(Json::parse(kWheel), "wheel.json");
    GameObject* original = engine.Instantiate(*bp);
    GameObject* outside = engine.CreateObject("Outside");
    // These changes are made to the live object after it was built, so the copy can only match if
    // it is taken from the current state and not from the blueprint.
    original->GetComponent<BpSpinner>()->spokes.push_back(Ref<GameObject>(outside));
    original->GetComponent<BpSpinner>()->speed = 9;

    GameObject* copy = engine.Clone(*original);
    ASSERT_NE(copy, original);
    auto* s = copy->GetComponent<BpSpinner>();
    EXPECT_FLOAT_EQ(s->speed, 9.0f);
    // The copy's Arm is reached through its parent, because the original is still there with the
    // same names and a search could return that one.
    GameObject* copyArm = &copy->transform().GetChild(0)->gameObject();
    EXPECT_EQ(s->pivot.Get(), copyArm);
    EXPECT_EQ(s->spokes[1].Get(), copy);
    // Outside is not part of the cloned tree, so the reference still points to the same object.
    // The entry before it meant the original wheel and now means the copy.
    EXPECT_EQ(s->spokes[2].Get(), outside);
    EXPECT_EQ(copyArm->GetComponent<BpTarget>()->spinner.Get(), s);
    EXPECT_FALSE(copyArm->activeSelf());
}

}  // namespace
}  // namespace sw
