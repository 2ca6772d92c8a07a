/*
 * Delivers trigger and collision hooks to components. SendTrigger and SendCollision pick the hook
 * and pass a small function to SendToAll, which finds the receiving objects, walks their
 * components and logs failures. Handlers may destroy objects or components during a delivery, so
 * handles are resolved again right before use.
 */
#include "platform/physics/physics_events.hpp"

#include <exception>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/rigidbody.hpp"

namespace sw::physics_detail {
namespace {

// The objects that hear about a collider: its own and its body's.
std::vector<Ref<GameObject>> Receivers(Collider& c) {
    std::vector<Ref<GameObject>> out{Ref<GameObject>(&c.gameObject())};
    // A body on the collider's own object is left out, or that object would hear each event twice.
    if (Rigidbody* rb = c.attachedRigidbody(); rb && &rb->gameObject() != &c.gameObject()) {
        out.emplace_back(&rb->gameObject());
    }
    return out;
}

template <class Fn>
void SendToAll(Collider& receiver, const char* hook, Fn&& fn) {
    for (const Ref<GameObject>& ref : Receivers(receiver)) {
        GameObject* object = ref.Get();
        // Checked when the object's turn comes, since a handler on the first receiver may have
        // deactivated or destroyed the second.
        if (!object || !object->activeInHierarchy() || object->destroyRequested()) continue;
        // A handler may add or remove components; walk a snapshot of handles.
        std::vector<Ref<Component>> components;
        for (const auto& c : object->components()) components.emplace_back(c.get());
        for (const Ref<Component>& cref : components) {
            Component* c = cref.Get();
            // An earlier handler in the same snapshot may have removed or disabled this component.
            if (!c || !c->isActiveAndEnabled()) continue;
            // Caught per component, so one failing handler does not keep the rest from hearing the
            // event.
            try {
                fn(*c);
            } catch (const std::exception& e) {
                const std::string& type = c->TypeName();
                Log::Error((type.empty() ? std::string("component") : type) + "." + hook +
                           " on \"" + object->name() + "\" failed: " + e.what());
            }
        }
    }
}

}  // namespace

void SendTrigger(Collider& receiver, Collider& other, TriggerHook hook) {
    // The other collider may disappear between two handlers; the lambdas look it up each time and
    // skip the call once it is gone.
    Ref<Collider> otherRef(&other);
    if (hook == TriggerHook::Enter) {
        SendToAll(receiver, "OnTriggerEnter", [&](Component& c) {
            if (Collider* o = otherRef.Get()) c.OnTriggerEnter(*o);
        });
    } else {
        SendToAll(receiver, "OnTriggerExit", [&](Component& c) {
            if (Collider* o = otherRef.Get()) c.OnTriggerExit(*o);
        });
    }
}

void SendCollision(Collider& receiver, Collision& collision, CollisionHook hook) {
    switch (hook) {
        case CollisionHook::Enter:
            SendToAll(receiver, "OnCollisionEnter",
                      [&](Component& c) { c.OnCollisionEnter(collision); });
            break;
        case CollisionHook::Stay:
            SendToAll(receiver, "OnCollisionStay",
                      [&](Component& c) { c.OnCollisionStay(collision); });
            break;
        case CollisionHook::Exit:
            SendToAll(receiver, "OnCollisionExit",
                      [&](Component& c) { c.OnCollisionExit(collision); });
            break;
    }
}

}  // namespace sw::physics_detail
