#include "platform/core/object_pool.hpp"

#include <gtest/gtest.h>

#include "platform/core/blueprint.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/camera.hpp"

namespace sw {
namespace {

/// Counts the hooks a pooled copy hears (registered, so clones carry it).
struct PoolProbe : Component {
    static inline int creates = 0;
    static inline int enables = 0;
    void OnCreate() override { ++creates; }
    void OnEnable() override { ++enables; }
};

SW_REGISTER_COMPONENT(PoolProbe) {}

struct ObjectPoolTest : ::testing::Test {
    static constexpr double kFrame = 1.0 / 60.0;
    Engine engine;
    ObjectPool& pool = ObjectPool::For(engine);

    void SetUp() override { PoolProbe::creates = PoolProbe::enables = 0; }

    GameObject* Template(const std::string& name, bool active = true) {
        GameObject* t = engine.CreateObject(name);
        t->AddComponent<PoolProbe>();
        t->transform().position({7, 7, 7});
        t->SetActive(active);
        return t;
    }
    GameObject* MainCamera(float z) {
        GameObject* cam = engine.CreateObject("Main Camera");
        cam->tag("MainCamera");
        cam->AddComponent<Camera>();
        cam->transform().position({0, 3, z});
        return cam;
    }
    std::vector<GameObject*> Copies(const std::string& name) {
        std::vector<GameObject*> out;
        for (GameObject* o : engine.AllObjects()) {
            if (o->name() == name) out.push_back(o);
        }
        return out;  // the template first, then its copies in creation order
    }
};

TEST_F(ObjectPoolTest, CopiesStartSwitchedOffAndComeToLifeWhenPlaced) {
    // An active template must not lend its copies a life before they are placed.
    GameObject* tile = Template("Tile");
    const int templateCreates = PoolProbe::creates;
    pool.CreatePool(*tile, 3);
    EXPECT_EQ(pool.CopyCount(*tile), 3);
    const auto copies = Copies("Tile");
    ASSERT_EQ(copies.size(), 4u);
    for (std::size_t i = 1; i < copies.size(); ++i) EXPECT_FALSE(copies[i]->activeSelf());
    EXPECT_EQ(PoolProbe::creates, templateCreates);
    EXPECT_TRUE(tile->activeSelf());

    const glm::quat turn = EulerToQuat({0, 90, 0});
    GameObject* placed = pool.Place(*tile, {0, 0, 50}, turn);
    ASSERT_NE(placed, nullptr);
    EXPECT_NE(placed, tile);
    EXPECT_TRUE(placed->activeInHierarchy());
    EXPECT_EQ(placed->transform().position(), glm::vec3(0, 0, 50));
    EXPECT_NEAR(std::abs(glm::dot(placed->transform().rotation(), turn)), 1.0f, 1e-6f);
    EXPECT_EQ(PoolProbe::creates, templateCreates + 1);
    EXPECT_EQ(tile->transform().position(), glm::vec3(7, 7, 7));
}

TEST_F(ObjectPoolTest, PlacingTakesTheLeastRecentlyPlacedCopyOfThatTemplate) {
    GameObject* a = Template("A", false);
    GameObject* b = Template("B", false);
    pool.CreatePool(*a, 3);
    pool.CreatePool(*b, 2);
    std::vector<GameObject*> placedA;
    for (int i = 0; i < 7; ++i) {
        placedA.push_back(pool.Place(*a, {0, 0, 10.0f * i}, glm::quat(1, 0, 0, 0)));
        // Placing another template between must not disturb A's order.
        pool.Place(*b, {5, 0, 0}, glm::quat(1, 0, 0, 0));
    }
    for (GameObject* p : placedA) {
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->name(), "A");
    }
    EXPECT_NE(placedA[0], placedA[1]);
    EXPECT_NE(placedA[1], placedA[2]);
    EXPECT_NE(placedA[0], placedA[2]);
    for (std::size_t i = 3; i < placedA.size(); ++i) EXPECT_EQ(placedA[i], placedA[i - 3]);
    // The copy placed last is where it was put; nothing more was made.
    EXPECT_EQ(placedA[6]->transform().position().z, 60.0f);
    EXPECT_EQ(Copies("A").size(), 4u);
}

TEST_F(ObjectPoolTest, UnknownTemplatesAndRemovedCopiesGiveNothing) {
    GameObject* pooled = Template("Pooled", false);
    GameObject* stranger = Template("Stranger", false);
    pool.CreatePool(*pooled, 2);
    EXPECT_EQ(pool.Place(*stranger, {}, glm::quat(1, 0, 0, 0)), nullptr);

    GameObject* first = pool.Place(*pooled, {}, glm::quat(1, 0, 0, 0));
    GameObject* second = pool.Place(*pooled, {}, glm::quat(1, 0, 0, 0));
    engine.Destroy(first);
    engine.Frame(kFrame);
    EXPECT_EQ(pool.CopyCount(*pooled), 1);
    // The removed copy's turn is skipped: the survivor serves every placing.
    EXPECT_EQ(pool.Place(*pooled, {}, glm::quat(1, 0, 0, 0)), second);
    EXPECT_EQ(pool.Place(*pooled, {}, glm::quat(1, 0, 0, 0)), second);
    engine.Destroy(second);
    engine.Frame(kFrame);
    EXPECT_EQ(pool.Place(*pooled, {}, glm::quat(1, 0, 0, 0)), nullptr);
}

TEST_F(ObjectPoolTest, CopiesMoreThanTwentyFiveBehindTheMainCameraAreSwitchedOff) {
    GameObject* tile = Template("Tile", false);
    pool.CreatePool(*tile, 4);
    // Another camera ahead of the main one must not be the one measured from.
    GameObject* other = engine.CreateObject("Other");
    other->AddComponent<Camera>();
    other->transform().position({0, 0, 1000});
    GameObject* cam = MainCamera(100);
    struct Case {
        float z;
        bool stays;
    };
    const Case cases[] = {{74.9f, false}, {75.0f, true}, {100.0f, true}, {300.0f, true}};
    std::vector<GameObject*> placed;
    for (const Case& c : cases)
        placed.push_back(pool.Place(*tile, {0, 0, c.z}, glm::quat(1, 0, 0, 0)));
    engine.Frame(kFrame);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(cases[i].z);
        EXPECT_EQ(placed[i]->activeSelf(), cases[i].stays);
    }
    // The camera moving on leaves the rest behind in turn; a switched-off copy stays pooled.
    cam->transform().position({0, 0, 101});
    engine.Frame(kFrame);
    EXPECT_FALSE(placed[1]->activeSelf());
    EXPECT_TRUE(placed[2]->activeSelf());
    EXPECT_EQ(pool.CopyCount(*tile), 4);
    // The least recently placed copy is the first one, though it was switched off.
    EXPECT_EQ(pool.Place(*tile, {0, 0, 400}, glm::quat(1, 0, 0, 0)), placed[0]);
    EXPECT_TRUE(placed[0]->activeSelf());
}

TEST_F(ObjectPoolTest, ANewMainCameraIsMeasuredFromOnceTheOldOneGoes) {
    GameObject* tile = Template("Tile", false);
    pool.CreatePool(*tile, 2);
    GameObject* first = MainCamera(0);
    GameObject* near = pool.Place(*tile, {0, 0, 10}, glm::quat(1, 0, 0, 0));
    engine.Frame(kFrame);
    EXPECT_TRUE(near->activeSelf());
    // The scene's camera is replaced (a scene of its own, a retry): the next one counts.
    engine.Destroy(first);
    engine.Frame(kFrame);
    MainCamera(200);
    engine.Frame(kFrame);
    EXPECT_FALSE(near->activeSelf());
    // Untagged, a camera no longer counts as the main one.
    // 190 is within reach of the camera at 200 but far behind the one at 1000.
    GameObject* far = pool.Place(*tile, {0, 0, 190}, glm::quat(1, 0, 0, 0));
    MainCamera(1000);
    Copies("Main Camera").front()->tag("Untagged");
    engine.Frame(kFrame);
    EXPECT_FALSE(far->activeSelf()) << "measured from the camera still tagged, at 1000";
}

TEST_F(ObjectPoolTest, WithoutACameraNothingIsSwitchedOff) {
    GameObject* tile = Template("Tile", false);
    pool.CreatePool(*tile, 1);
    GameObject* placed = pool.Place(*tile, {0, 0, -500}, glm::quat(1, 0, 0, 0));
    engine.Frame(kFrame);
    EXPECT_TRUE(placed->activeSelf());
}

TEST_F(ObjectPoolTest, BlueprintTemplatesPoolLikeObjects) {
    auto blueprint = Blueprint::FromJson(
        Json::parse(R"({"name": "Ramp", "components": [{"type": "PoolProbe"}]})"), "ramp.json");
    pool.CreatePool(blueprint, 2);
    EXPECT_EQ(pool.CopyCount(*blueprint), 2);
    EXPECT_EQ(PoolProbe::creates, 0);
    GameObject* one = pool.Place(*blueprint, {1, 2, 3}, glm::quat(1, 0, 0, 0));
    GameObject* two = pool.Place(*blueprint, {1, 2, 3}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(one, nullptr);
    EXPECT_NE(one, two);
    EXPECT_EQ(one->name(), "Ramp");
    EXPECT_EQ(PoolProbe::creates, 2);
}

TEST_F(ObjectPoolTest, OnePoolPerEngineAndItsCopiesGoWithTheScene) {
    EXPECT_EQ(&ObjectPool::For(engine), &pool);
    GameObject* tile = Template("Tile", false);
    pool.CreatePool(*tile, 2);
    engine.DestroyAll();
    engine.Frame(kFrame);
    GameObject* fresh = Template("Tile", false);
    EXPECT_EQ(pool.CopyCount(*fresh), 0);
    EXPECT_EQ(pool.Place(*fresh, {}, glm::quat(1, 0, 0, 0)), nullptr);
}

}  // namespace
}  // namespace sw
