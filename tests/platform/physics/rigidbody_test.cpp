#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/game_object.hpp"
#include "tests/platform/physics/physics_scene.hpp"

namespace sw {
namespace {

using test::PhysicsScene;
using test::StepMover;

TEST(PhysicsBody, FallsUnderGravityAndComesToRestOnTheGround) {
    PhysicsScene s;
    s.Ground();
    GameObject* box = s.Box("Crate", {0, 5, 0}, {1, 1, 1}, 10.0f);
    s.Steps(10);
    // Free fall for 0.2 s: v = g t.
    EXPECT_NEAR(box->GetComponent<Rigidbody>()->velocity().y, -9.81f * 0.2f, 0.05f);
    s.Seconds(3.0);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(glm::length(box->GetComponent<Rigidbody>()->velocity()), 0.0f, 0.02f);
}

// Pushes along x from OnUpdate in the first `frames` frames.
struct FramePusher : Component {
    int frames = 0;
    glm::vec3 force{10, 0, 0};
    void OnUpdate() override {
        if (frames-- > 0) GetComponent<Rigidbody>()->AddForce(force);
    }
};

TEST(PhysicsBody, ForcesFromPerFrameCodeAccumulateIntoTheNextStepAndAreThenCleared) {
    PhysicsScene s;
    GameObject* o = s.Box("Puck", {0, 0, 0}, {1, 1, 1}, 2.0f);
    auto* rb = o->GetComponent<Rigidbody>();
    rb->useGravity = false;
    auto* pusher = o->AddComponent<FramePusher>();
    pusher->frames = 3;
    // Frames of half a step: steps run in frames 2, 4, 6, each before that frame's update.
    const double half = s.engine.clock().fixedDeltaTime() / 2;
    const float unit = 10.0f / 2.0f * 0.02f;  // Δv of one frame's force over one step
    s.engine.Frame(half);
    EXPECT_FLOAT_EQ(rb->velocity().x, 0.0f);
    s.engine.Frame(half);
    EXPECT_NEAR(rb->velocity().x, unit, 1e-5f);  // frame 1's force
    s.engine.Frame(half);
    s.engine.Frame(half);
    EXPECT_NEAR(rb->velocity().x, 3 * unit, 1e-5f);  // frames 2 and 3 together
    s.engine.Frame(half);
    s.engine.Frame(half);
    EXPECT_NEAR(rb->velocity().x, 3 * unit, 1e-5f);  // nothing left over
}

TEST(PhysicsBody, ForceModesChangeVelocityByTheirOwnRules) {
    struct Case {
        ForceMode mode;
        float expectedDv;  // for 10 units along x on a 2 kg body, over one step
    };
    const Case cases[] = {{ForceMode::Force, 10.0f / 2 * 0.02f},
                          {ForceMode::Acceleration, 10.0f * 0.02f},
                          {ForceMode::Impulse, 10.0f / 2},
                          {ForceMode::VelocityChange, 10.0f}};
    for (const Case& c : cases) {
        PhysicsScene s;
        GameObject* o = s.Box("Puck", {0, 0, 0}, {1, 1, 1}, 2.0f);
        auto* rb = o->GetComponent<Rigidbody>();
        rb->useGravity = false;
        s.Steps(1);
        rb->AddForce({10, 0, 0}, c.mode);
        s.Steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expectedDv, 1e-4f) << "mode " << static_cast<int>(c.mode);
        s.Steps(2);
        EXPECT_NEAR(rb->velocity().x, c.expectedDv, 1e-4f) << "mode " << static_cast<int>(c.mode);
    }
}

// A controller inside the step pushes with a force; it must act in the step it was added,
// not be cleared at the step's end unapplied.
TEST(PhysicsBody, AForceAddedInsideTheStepActsInThatStep) {
    PhysicsScene s;
    GameObject* o = s.Box("Puck", {0, 0, 0}, {1, 1, 1}, 2.0f);
    auto* rb = o->GetComponent<Rigidbody>();
    rb->useGravity = false;
    s.Steps(1);
    int pushes = 0;
    const int id = s.world.AddSubstepListener([rb, &pushes](double) {
        rb->AddForce({10, 0, 0});
        ++pushes;
    });
    s.Steps(1);
    s.world.RemoveSubstepListener(id);
    ASSERT_EQ(pushes, 1) << "one substep a step";
    EXPECT_NEAR(rb->velocity().x, 10.0f / 2 * 0.02f, 1e-5f);
    s.Steps(2);
    EXPECT_NEAR(rb->velocity().x, 10.0f / 2 * 0.02f, 1e-5f);  // nothing carried over
}

// A kick from inside the step (a controller's jump, a listener's boost) must be given in
// that step, and once: kicks of the step's start are not given again with it.
TEST(PhysicsBody, AKickAddedInsideTheStepActsOnceInThatStep) {
    struct Case {
        const char* name;
        bool torque;
        ForceMode mode;
        float expected;  // Δv (or Δω) for 10 units along x on a 2 kg unit cube
    };
    // A unit cube of 2 kg: I = m (1² + 1²) / 12 about each axis.
    const float inertia = 2.0f * 2.0f / 12.0f;
    const Case cases[] = {{"impulse", false, ForceMode::Impulse, 10.0f / 2},
                          {"velocity change", false, ForceMode::VelocityChange, 10.0f},
                          {"torque impulse", true, ForceMode::Impulse, 10.0f / inertia},
                          {"spin change", true, ForceMode::VelocityChange, 10.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        GameObject* o = s.Box("Puck", {0, 0, 0}, {1, 1, 1}, 2.0f);
        auto* rb = o->GetComponent<Rigidbody>();
        rb->useGravity = false;
        rb->maxAngularVelocity = 1000.0f;
        rb->angularDrag = 0.0f;
        s.Steps(1);
        const auto along = [&] { return c.torque ? rb->angularVelocity().x : rb->velocity().x; };
        const auto kick = [&] {
            if (c.torque) {
                rb->AddTorque({10, 0, 0}, c.mode);
            } else {
                rb->AddForce({10, 0, 0}, c.mode);
            }
        };
        int kicks = 0;
        const int id = s.world.AddSubstepListener([&](double) {
            if (kicks++ == 0) kick();
        });
        s.Steps(1);
        EXPECT_NEAR(along(), c.expected, 1e-3f * c.expected) << "the listener's kick";
        // One from before the step and one from inside it: two kicks, not three.
        kicks = 0;
        kick();
        s.Steps(1);
        s.world.RemoveSubstepListener(id);
        EXPECT_NEAR(along(), 3 * c.expected, 3e-3f * c.expected) << "kicks given again";
        s.Steps(2);
        EXPECT_NEAR(along(), 3 * c.expected, 3e-3f * c.expected) << "kicks carried over";
    }
}

TEST(PhysicsBody, ForceOffTheCentreOfMassTurnsTheBody) {
    PhysicsScene s;
    GameObject* o = s.Box("Plank", {0, 0, 0}, {4, 0.2f, 1}, 5.0f);
    auto* rb = o->GetComponent<Rigidbody>();
    rb->useGravity = false;
    s.Steps(1);
    rb->AddForceAtPosition({0, 100, 0}, {2, 0, 0});
    s.Steps(1);
    EXPECT_GT(rb->velocity().y, 0.0f);
    // Up at +x turns the plank about +z (counter-clockwise seen from +z, in vector terms).
    EXPECT_GT(rb->angularVelocity().z, 0.1f);
    EXPECT_NEAR(rb->angularVelocity().x, 0.0f, 1e-4f);
}

// A moving kinematic body and a static collider moved by code both push with their
// velocity, so a free ball in their way flies off at least as fast as they go.
TEST(PhysicsKinematic, PusherTransfersItsMomentum) {
    for (bool kinematicBody : {true, false}) {
        PhysicsScene s;
        GameObject* pusher = s.Box("Pusher", {-3, 0, 0}, {1, 2, 2}, 0.0f, kinematicBody);
        pusher->AddComponent<StepMover>()->velocity = {5, 0, 0};
        GameObject* ball = s.Ball("Ball", {0, 0, 0}, 0.3f, 1.0f);
        auto* rb = ball->GetComponent<Rigidbody>();
        rb->useGravity = false;
        s.Seconds(1.0);
        pusher->GetComponent<StepMover>()->velocity = {0, 0, 0};
        s.Seconds(0.5);
        SCOPED_TRACE(kinematicBody ? "kinematic body" : "moved static collider");
        EXPECT_GE(rb->velocity().x, 4.9f);
        EXPECT_LT(rb->velocity().x, 10.5f);
        EXPECT_GT(ball->transform().position().x, pusher->transform().position().x + 0.8f);
    }
}

// Re-parented under a kinematic carrier that moves in the same step, a body keeps the pose
// physics gave it and moves at the carrier's velocity from that step on; one that code
// places as it re-parents it goes where it was put.
TEST(PhysicsKinematic, ABodyJoiningAMovingCarrierKeepsItsPoseAndItsVelocityAtOnce) {
    struct Case {
        const char* name;
        bool keepWorldPose;
        glm::vec3 afterOneStep;  // world position of the body
    };
    const glm::vec3 v{4, 0, 0};
    const float dt = 0.02f;
    for (const Case& c : {Case{"keeps its world pose", true, glm::vec3(1, 3, 0) + v * dt},
                          Case{"placed by code", false, glm::vec3(1, 4, 0) + v * dt}}) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        GameObject* carrier = s.Box("Carrier", {0, 1, 0}, {1, 0.2f, 1}, 0.0f, true);
        GameObject* body = s.Box("Body", {1, 3, 0}, {0.5f, 0.5f, 0.5f}, 5.0f);
        auto* rb = body->GetComponent<Rigidbody>();
        rb->useGravity = false;
        s.Steps(2);
        carrier->AddComponent<StepMover>()->velocity = v;
        body->transform().SetParent(&carrier->transform(), c.keepWorldPose);
        s.Steps(1);
        const glm::vec3 p = body->transform().position();
        EXPECT_NEAR(glm::length(p - c.afterOneStep), 0.0f, 1e-3f)
            << p.x << "," << p.y << "," << p.z;
        EXPECT_NEAR(rb->velocity().x, v.x, 1e-3f);
        const glm::vec3 local = body->transform().localPosition();
        s.Steps(25);
        EXPECT_NEAR(glm::length(body->transform().localPosition() - local), 0.0f, 1e-3f);
    }
}

// A dynamic body parented under a moving object keeps its place relative to it: on a
// platform it pushes against, and under a bare moving object with no contact at all.
TEST(PhysicsKinematic, MovingParentCarriesADynamicChild) {
    struct Case {
        const char* name;
        bool platform;
        glm::vec3 velocity;
        float spin;
        float tolerance;  // metres of drift over 3 s; friction on a turning platform creeps
    };
    const Case cases[] = {{"platform gliding", true, {3, 0, 0}, 0.0f, 0.01f},
                          {"platform lifting and turning", true, {0, 1, 2}, 30.0f, 0.1f},
                          {"bare parent, no gravity", false, {4, 1, -2}, 45.0f, 0.05f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        GameObject* parent = c.platform ? s.Box("Platform", {0, 1, 0}, {6, 0.5f, 6}, 0.0f, true)
                                        : s.engine.CreateObject("Carrier");
        auto* mover = parent->AddComponent<StepMover>();
        GameObject* box =
            s.Box("Crate", {1, 1.75f, 1}, {1, 1, 1}, 20.0f, false, &parent->transform());
        box->GetComponent<Rigidbody>()->useGravity = c.platform;
        s.Seconds(0.5);  // settle
        const glm::vec3 start = box->transform().localPosition();
        mover->velocity = c.velocity;
        mover->spinDegrees = c.spin;
        s.Seconds(3.0);
        const glm::vec3 local = box->transform().localPosition();
        EXPECT_NEAR(glm::length(local - start), 0.0f, c.tolerance)
            << "local " << local.x << "," << local.y << "," << local.z;
        EXPECT_GT(glm::length(box->transform().position() - glm::vec3(1, 1.75f, 1)), 3.0f);
    }
}

TEST(PhysicsKinematic, AStillObstaclesPartsAreWhereTheirTransformsAndCentresSay) {
    // A kinematic deck with two parts, standing still: each change below must show in the
    // next step's world, whichever of the part's tree, its centre or the deck itself moved.
    struct Case {
        const char* change;
        void (*apply)(GameObject& deck, GameObject& part);
        glm::vec2 expected;  // where the part now stands, x and z
    };
    const Case cases[] = {
        {"nothing", [](GameObject&, GameObject&) {}, {-2, 0}},
        {"the part moved",
         [](GameObject&, GameObject& p) {
             p.transform().localPosition({-2, 0, 3});
         },
         {-2, 3}},
        {"its centre moved",
         [](GameObject&, GameObject& p) {
             p.GetComponent<BoxCollider>()->center = {0, 0, -3};
         },
         {-2, -3}},
        {"the part turned about the deck's centre",
         [](GameObject&, GameObject& p) {
             p.transform().parent()->localRotation(
                 glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
         },
         {0, 2}},
        {"the deck moved",
         [](GameObject& d, GameObject&) {
             d.transform().position({0, 0, 5});
         },
         {-2, 5}},
    };
    for (const Case& c : cases) {
        PhysicsScene s;
        GameObject* deck = s.engine.CreateObject("Deck");
        deck->AddComponent<Rigidbody>()->isKinematic = true;
        GameObject* pivot = s.engine.CreateObject("Pivot", &deck->transform());
        GameObject* part = s.Box("Part", {-2, 0, 0}, {1, 1, 1}, 0.0f, false, &pivot->transform());
        s.Box("Other", {2, 0, 0}, {1, 1, 1}, 0.0f, false, &deck->transform());
        s.Steps(3);
        c.apply(*deck, *part);
        s.Steps(2);
        RaycastHit hit;
        const glm::vec3 above(c.expected.x, 5, c.expected.y);
        ASSERT_TRUE(s.world.Raycast(above, {0, -1, 0}, 10.0f, hit)) << c.change;
        EXPECT_EQ(hit.collider->gameObject().name(), "Part") << c.change;
        EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f) << c.change;
        if (c.expected != glm::vec2(-2, 0)) {
            EXPECT_FALSE(s.world.Raycast({-2, 5, 0}, {0, -1, 0}, 10.0f, hit))
                << c.change << ": still in its old place";
        }
    }
}

TEST(PhysicsBody, CodeThatMovesABodyPlacesItThereAndVelocitySetsHold) {
    PhysicsScene s;
    s.Ground();
    GameObject* box = s.Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, 10.0f);
    auto* rb = box->GetComponent<Rigidbody>();
    s.Seconds(0.5);
    rb->velocity({3, 0, 0});
    box->transform().position({10, 0.5f, 10});
    s.Steps(1);
    EXPECT_NEAR(box->transform().position().z, 10.0f, 1e-3f);
    EXPECT_NEAR(box->transform().position().x, 10.0f + 3 * 0.02f, 0.02f);
    // Turning kinematic freezes it where it is; turning back it falls again from rest.
    rb->isKinematic = true;
    s.Seconds(0.5);
    const glm::vec3 frozen = box->transform().position();
    s.Seconds(0.5);
    EXPECT_EQ(box->transform().position(), frozen);
    box->transform().position({0, 3, 0});
    rb->isKinematic = false;
    rb->velocity({0, 0, 0});
    s.Steps(1);
    EXPECT_NEAR(rb->velocity().y, -9.81f * 0.02f, 0.01f);
    EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace sw
