#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/sibling_ref.hpp"

namespace sw {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Part : Component {};
struct Gear : Part {};  // found through its base type too
struct Other : Component {};

TEST(SiblingRef, GivesWhatGetComponentGivesAsTheObjectChanges) {
    // Each case is a series of changes to one object, read through one kept look-up after
    // every change: a stale "none" or a stale first one shows as a difference.
    using Change = std::function<void(Engine&, GameObject&)>;
    const auto add = [](Engine&, GameObject& o) { o.AddComponent<Part>(); };
    const auto addGear = [](Engine&, GameObject& o) { o.AddComponent<Gear>(); };
    const auto addOther = [](Engine&, GameObject& o) { o.AddComponent<Other>(); };
    const auto dropFirst = [](Engine& e, GameObject& o) {
        if (Part* p = o.GetComponent<Part>()) e.Destroy(p);
    };
    const auto frame = [](Engine& e, GameObject&) { e.Frame(kFrame); };
    struct Case {
        std::string name;
        std::vector<Change> changes;
    };
    const std::vector<Case> cases = {
        {"none, then another type, then one", {addOther, add}},
        {"one, then a second after it", {add, add}},
        {"the first removed, pending then gone, with a second behind it",
         {add, addGear, dropFirst, frame}},
        {"the only one removed, then a new one", {add, dropFirst, frame, add}},
        {"removed and replaced within a frame", {add, dropFirst, addGear, frame}},
        {"a derived type", {addGear, add, dropFirst, frame, dropFirst}},
    };
    for (const Case& c : cases) {
        Engine engine;
        GameObject& object = *engine.CreateObject("object");
        SiblingRef<Part> kept;
        EXPECT_EQ(kept.Get(object), nullptr) << c.name;
        for (std::size_t i = 0; i < c.changes.size(); ++i) {
            c.changes[i](engine, object);
            EXPECT_EQ(kept.Get(object), object.GetComponent<Part>()) << c.name << ", change " << i;
        }
    }
}

}  // namespace
}  // namespace sw
