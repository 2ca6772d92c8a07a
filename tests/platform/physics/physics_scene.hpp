#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

#include "frontend/headless/headless_runner.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/sphere_collider.hpp"

namespace sw::test {

/// A small world to build physics cases in, run on the virtual clock.
struct PhysicsScene {
    Engine engine;
    PhysicsWorld& world = PhysicsWorld::For(engine);

    /// A box collider object; with `mass` > 0 a dynamic body, with `kinematic` a kinematic one.
    GameObject* Box(const std::string& name, glm::vec3 position, glm::vec3 size, float mass = 0.0f,
                    bool kinematic = false, Transform* parent = nullptr) {
        GameObject* o = engine.CreateObject(name, parent);
        o->transform().position(position);
        if (mass > 0.0f || kinematic) {
            auto* rb = o->AddComponent<Rigidbody>();
            rb->mass = mass > 0.0f ? mass : 1.0f;
            rb->isKinematic = kinematic;
        }
        o->AddComponent<BoxCollider>()->size = size;
        return o;
    }
    GameObject* Ground(float top = 0.0f) {
        return Box("Ground", {0, top - 0.5f, 0}, {200, 1, 200});
    }
    GameObject* Trigger(const std::string& name, glm::vec3 position, glm::vec3 size) {
        GameObject* o = Box(name, position, size);
        o->GetComponent<BoxCollider>()->isTrigger = true;
        return o;
    }
    GameObject* Ball(const std::string& name, glm::vec3 position, float radius, float mass) {
        GameObject* o = engine.CreateObject(name);
        o->transform().position(position);
        auto* rb = o->AddComponent<Rigidbody>();
        rb->mass = mass;
        o->AddComponent<SphereCollider>()->radius = radius;
        return o;
    }
    /// Runs whole physics steps: frames of exactly one fixed step each.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(engine.clock().fixedDeltaTime());
    }
    void Seconds(double seconds) {
        Steps(static_cast<int>(seconds / engine.clock().fixedDeltaTime() + 0.5));
    }
};

/// Writes every trigger and collision hook it hears as "Owner:Hook:Other".
struct ContactLog : Component {
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter(Collider& other) override { Add("enter", other); }
    void OnTriggerExit(Collider& other) override { Add("exit", other); }
    void OnCollisionEnter(Collision& c) override;
    void Add(const std::string& hook, Collider& other) {
        log->push_back(gameObject().name() + ":" + hook + ":" + other.gameObject().name());
    }
};

}  // namespace sw::test

#include "platform/physics/collision.hpp"

inline void sw::test::ContactLog::OnCollisionEnter(Collision& c) {
    log->push_back(gameObject().name() + ":collision:" + c.gameObject()->name());
}

namespace sw::test {

/// Moves its object at a constant velocity (m/s) and spin (degrees/s about world up),
/// once per physics step, as track obstacles do.
struct StepMover : Component {
    glm::vec3 velocity{0.0f};
    float spinDegrees = 0.0f;
    void OnPhysicsStep() override {
        const float dt = static_cast<float>(clock().deltaTime());
        transform().position(transform().position() + velocity * dt);
        if (spinDegrees != 0.0f)
            transform().Rotate(glm::vec3(0, 1, 0), spinDegrees * dt, Space::World);
    }
};

}  // namespace sw::test
