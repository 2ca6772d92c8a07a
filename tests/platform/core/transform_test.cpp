/*
 * Checks the rotation helpers and the Transform hierarchy against poses worked out by hand, in a
 * left-handed space where +z is forward, +y is up and angles are in degrees. Single objects cover
 * directions, turning and looking at a point; parented ones cover how local and world poses
 * convert when links change. World poses may be remembered between reads, so one test makes the
 * same change to two equal chains, one read beforehand and one not, and demands identical results.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/engine.hpp"
#include "tests/support/expect_errors.hpp"

namespace sw {
namespace {

// The tolerance is absolute and applies to each axis by itself, which suits the small coordinates
// used here.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, EulerAnglesApplyZThenXThenY) {
    const glm::quat q = EulerToQuat({90, 90, 0});
    // Forward (+z) pitched down by x = 90 points to -y, and y = 90 cannot move -y.
    ExpectNear(q * glm::vec3(0, 0, 1), {0, -1, 0});
    // Right (+x) turned by y = 90 points to -z.
    ExpectNear(q * glm::vec3(1, 0, 0), {0, 0, -1});
    const glm::quat zFirst = EulerToQuat({0, 90, 90});
    // z = 90 turns right into up; y = 90 then leaves up alone.
    ExpectNear(zFirst * glm::vec3(1, 0, 0), {0, 1, 0});
}

TEST(Transform, EulerRoundTripsAndWrapsToZeroTo360) {
    struct Case {
        glm::vec3 in, out;
    };
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, 0, 0}, {350, 0, 0}},
        {{0, 370, 0}, {0, 10, 0}},
        {{0, -90, 45}, {0, 270, 45}},
    };
    for (const auto& c : cases) {
        // The tolerance is wider than the default because these are angles of up to 350 degrees,
        // where float rounding is coarser than for unit vectors. An input of -10 comes back as
        // 350, the same turn written within one circle.
        ExpectNear(QuatToEuler(EulerToQuat(c.in)), c.out, 1e-3f);
    }
}

TEST(Transform, DirectionsFollowTheLeftHandedConvention) {
    Engine engine;
    Transform& t = engine.CreateObject("o")->transform();
    ExpectNear(t.forward(), {0, 0, 1});
    ExpectNear(t.up(), {0, 1, 0});
    ExpectNear(t.right(), {1, 0, 0});
    // A positive turn about y takes forward towards right, so +z becomes +x and right becomes -z.
    t.eulerAngles({0, 90, 0});
    ExpectNear(t.forward(), {1, 0, 0});
    ExpectNear(t.right(), {0, 0, -1});
}

TEST(Transform, ParentingKeepsOrTakesTheWorldPose) {
    Engine engine;
    Transform& parent = engine.CreateObject("parent")->transform();
    parent.position({10, 0, 0});
    parent.eulerAngles({0, 90, 0});
    parent.localScale({2, 2, 2});

    Transform& kept = engine.CreateObject("kept")->transform();
    kept.position({10, 0, 5});
    kept.SetParent(&parent, true);
    ExpectNear(kept.position(), {10, 0, 5});
    // The world offset from the parent is (0, 0, 5). The parent's right points to -z, so that is
    // -5 along its x axis, and its scale of 2 halves this to -2.5.
    ExpectNear(kept.localPosition(), {-2.5f, 0, 0});
    // To keep a world scale of 1 under a parent scaled by 2, the local scale has to become 0.5.
    ExpectNear(kept.lossyScale(), {1, 1, 1});
    ExpectNear(kept.forward(), {0, 0, 1});

    Transform& taken = engine.CreateObject("taken")->transform();
    taken.localPosition({0, 0, 1});
    // With false the local values stay as they are and the world pose follows from the new parent.
    taken.SetParent(&parent, false);
    ExpectNear(taken.position(), {12, 0, 0});  // forward of the parent is +x, scaled by 2
    ExpectNear(taken.forward(), {1, 0, 0});

    taken.SetParent(nullptr, true);
    ExpectNear(taken.position(), {12, 0, 0});
    // Only the first child is left, so leaving a parent also takes the child off that parent's
    // list.
    EXPECT_EQ(parent.childCount(), 1);
}

TEST(Transform, RotateAboutLocalAndWorldAxes) {
    Engine engine;
    Transform& t = engine.CreateObject("o")->transform();
    t.eulerAngles({0, 0, 90});                         // rolled: local up points to -x
    t.Rotate(glm::vec3(0, 1, 0), 90.0f, Space::Self);  // about local up (world -x)
    ExpectNear(t.forward(), {0, 1, 0});
    t.rotation(glm::quat(1, 0, 0, 0));
    t.eulerAngles({0, 0, 90});
    // A roll about z leaves forward at +z, so the choice of axis alone decides the result: +y when
    // turning about local up, +x about world up.
    t.Rotate(glm::vec3(0, 1, 0), 90.0f, Space::World);  // about world up
    ExpectNear(t.forward(), {1, 0, 0});
}

TEST(Transform, LookAtPointsForwardAtTheTarget) {
    Engine engine;
    Transform& t = engine.CreateObject("o")->transform();
    t.position({1, 2, 3});
    // The direction is target minus position, here (0, 0, 10), so forward is +z; the next target
    // gives (-10, 0, 0) and so -x.
    t.LookAt(glm::vec3(1, 2, 13));
    ExpectNear(t.forward(), {0, 0, 1});
    t.LookAt(glm::vec3(-9, 2, 3));
    ExpectNear(t.forward(), {-1, 0, 0});
    ExpectNear(t.up(), {0, 1, 0});
    t.LookAt(glm::vec3(1, 12, 3));  // straight up: still a valid rotation
    ExpectNear(t.forward(), {0, 1, 0});
}

// Two copies of a three-deep chain, with a spare parent for moves across the hierarchy.
struct Chain {
    // The engine owns these transforms, so a chain must not be used after its engine is gone.
    Transform *root, *mid, *leaf, *other;
    explicit Chain(Engine& engine) {
        root = &engine.CreateObject("root")->transform();
        mid = &engine.CreateObject("mid", root)->transform();
        leaf = &engine.CreateObject("leaf", mid)->transform();
        other = &engine.CreateObject("other")->transform();
        root->position({1, 2, 3});
        root->eulerAngles({10, 20, 30});
        // The uneven scale matters: with the middle's turn of 45 degrees below it, the world
        // matrices further down are skewed, and a position, rotation and scale alone could not
        // reproduce them.
        root->localScale({2, 1, 1});
        mid->localPosition({0, 1, 4});
        mid->localEulerAngles({0, 45, 0});
        leaf->localPosition({0.5f, 0, 1});
        other->position({-7, 0, 2});
        other->eulerAngles({0, 0, 60});
    }
};

// Takes a copy of each world-space value when built, so that two transforms can be compared later
// and reading one also fills whatever it remembers.
struct WorldReads {
    glm::mat4 matrix;
    glm::vec3 position, forward, inverse;
    glm::quat rotation;
    explicit WorldReads(const Transform& t)
        : matrix(t.localToWorldMatrix()),
          position(t.position()),
          forward(t.forward()),
          inverse(t.InverseTransformPoint({3, -1, 2})),
          rotation(t.rotation()) {}
};

// No tolerance is used, because both chains go through the same arithmetic and must end on equal
// numbers; a value left over from before the change shows up as a difference.
void ExpectSameBits(const WorldReads& a, const WorldReads& b) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) EXPECT_EQ(a.matrix[c][r], b.matrix[c][r]) << c << "," << r;
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(a.position[i], b.position[i]) << i;
        EXPECT_EQ(a.forward[i], b.forward[i]) << i;
        EXPECT_EQ(a.inverse[i], b.inverse[i]) << i;
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a.rotation[i], b.rotation[i]) << i;
}

TEST(Transform, WorldPosesReadBeforeAChangeUpTheChainAreNotKept) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas below capture nothing and work on
        // the chain they are given.
        void (*change)(Chain&);
    };
    const Case cases[] = {
        {"the root moves",
         [](Chain& c) {
             c.root->position({4, 5, 6});
         }},
        {"the root turns",
         [](Chain& c) {
             c.root->Rotate({0, 30, 0});
         }},
        {"the middle is rescaled",
         [](Chain& c) {
             c.mid->localScale({1, 3, 1});
         }},
        {"the middle moves to another parent", [](Chain& c) { c.mid->SetParent(c.other, false); }},
        {"the root goes under another parent", [](Chain& c) { c.root->SetParent(c.other); }},
        {"the leaf is placed in the world",
         [](Chain& c) {
             c.leaf->position({0, 9, 0});
         }},
        {"the leaf leaves the chain", [](Chain& c) { c.leaf->SetParent(nullptr, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        // Both chains are built alike in one engine. Their objects share names, which does no harm
        // because they are reached by pointer and not by name.
        Chain read(engine), fresh(engine);
        // Every world pose of one chain is read, and so remembered, before the change.
        for (const Transform* t : {read.root, read.mid, read.leaf}) (void)WorldReads(*t);
        c.change(read);
        c.change(fresh);
        ExpectSameBits(WorldReads(*read.leaf), WorldReads(*fresh.leaf));
        // The middle is compared too: a change at the root must reach it, while a change to the
        // leaf must leave it as it was.
        ExpectSameBits(WorldReads(*read.mid), WorldReads(*fresh.mid));
    }
}

TEST(Transform, RefusesToParentUnderItsOwnDescendant) {
    // Stands before the call that logs, so that the error is raised while it is expected.
    sw::test::ExpectErrors expected({"cannot parent \"a\" under its own descendant \"b\""});
    Engine engine;
    Transform& a = engine.CreateObject("a")->transform();
    Transform& b = engine.CreateObject("b", &a)->transform();
    // Accepting this would make each the parent of the other, and a walk up the chain would never
    // end. The refusal leaves both links as they were.
    a.SetParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

}  // namespace
}  // namespace sw
