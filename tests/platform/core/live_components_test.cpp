#include <gtest/gtest.h>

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

}  // namespace
}  // namespace sw
