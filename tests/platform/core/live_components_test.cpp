#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/engine.hpp"

namespace sw {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Shape : Component {};
struct Wheel : Shape {};  // found through its base type too
struct Other : Component {};

TEST(LiveComponents, FindsWhatASceneWalkFindsAsTheSceneChanges) {
    Engine engine;
    GameObject* car = engine.CreateObject("car");
    car->AddComponent<Shape>();
    GameObject* wheel = engine.CreateObject("wheel", &car->transform());
    wheel->AddComponent<Wheel>();
    engine.CreateObject("other")->AddComponent<Other>();

    // The list is made on first use and must then follow every change without a rebuild.
    const auto agree = [&](const char* when) {
        EXPECT_EQ(engine.LiveComponents<Shape>(), engine.FindObjectsOfType<Shape>()) << when;
        EXPECT_EQ(engine.LiveComponents<Shape>(true), engine.FindObjectsOfType<Shape>(true))
            << when;
        EXPECT_EQ(engine.FindLive<Shape>(), engine.FindObjectOfType<Shape>()) << when;
    };
    agree("at first use");
    EXPECT_EQ(engine.LiveComponents<Shape>().size(), 2u);

    GameObject* later = engine.CreateObject("later");
    Shape* added = later->AddComponent<Wheel>();
    agree("after adding");
    car->SetActive(false);
    agree("with the car switched off");
    EXPECT_EQ(engine.LiveComponents<Shape>(), std::vector<Shape*>{added});
    car->SetActive(true);
    engine.Destroy(wheel);
    agree("while its removal is pending");
    engine.Frame(kFrame);
    agree("after the removal");
    engine.Destroy(added);
    engine.Frame(kFrame);
    agree("after removing a component alone");
    EXPECT_EQ(engine.LiveComponents<Shape>().size(), 1u);
    EXPECT_EQ(engine.LiveComponents<Other>().size(), 1u);
    engine.DestroyAll();
    EXPECT_TRUE(engine.LiveComponents<Shape>(true).empty());
}

template <int N>
struct ShapeKind : Shape {};
template <int N>
struct OtherKind : Component {};

template <int... N>
void AddEachKind(GameObject& object, std::vector<Shape*>& shapes,
                 std::integer_sequence<int, N...>) {
    ((shapes.push_back(object.AddComponent<ShapeKind<N>>()), object.AddComponent<OtherKind<N>>()),
     ...);
}

TEST(LiveComponents, ManyTypesMetInTurnAreEachToldApart) {
    // More types than the list keeps quick answers for, in turn and again, with the list
    // made first: every verdict must come out right whichever types share a quick slot.
    Engine engine;
    engine.LiveComponents<Shape>();
    std::vector<Shape*> shapes;
    for (int round = 0; round < 3; ++round) {
        GameObject* object = engine.CreateObject("holder");
        AddEachKind(*object, shapes, std::make_integer_sequence<int, 80>{});
    }
    EXPECT_EQ(engine.LiveComponents<Shape>(), shapes);
    EXPECT_EQ(engine.LiveComponents<Shape>(), engine.FindObjectsOfType<Shape>());
    engine.DestroyAll();
}

}  // namespace
}  // namespace sw
