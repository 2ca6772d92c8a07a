#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>

#include "platform/core/frame_hook_handle.hpp"
#include "platform/core/ref.hpp"

namespace sw {

class Camera;

class Blueprint;
class Engine;
class GameObject;

/// Switched-off copies of templates, made once and placed again and again instead of
/// being created and removed (an endless road's tiles). One per engine, reached with
/// `ObjectPool::For`; right after the tweens of each frame it switches off the copies the main
/// camera has left behind. Copies belong to the scene that was current when they were
/// made and go with it.
class ObjectPool {
  public:
    /// Copies farther than this behind the main camera (along z) are switched off, metres.
    static constexpr float kBehindDistance = 25.0f;

    /// The engine's pool, installed as its service and hooked into the frame on first use.
    static ObjectPool& For(Engine& engine);

    /// Adds `count` switched-off copies of the object `original` (a scene object used as
    /// a template); their components are created when a copy is first placed.
    void CreatePool(GameObject& original, int count);
    /// Adds `count` switched-off copies built from `blueprint`.
    void CreatePool(const std::shared_ptr<const Blueprint>& blueprint, int count);

    /// Moves the least recently placed copy of `original` to a world pose and switches it
    /// on. Null when no copy of it is left (never pooled, or every copy was removed).
    GameObject* Place(const GameObject& original, const glm::vec3& position,
                      const glm::quat& rotation);
    GameObject* Place(const Blueprint& blueprint, const glm::vec3& position,
                      const glm::quat& rotation);

    /// Switches off every pooled copy whose z is more than kBehindDistance below `cameraZ`.
    void SwitchOffBehind(float cameraZ);
    /// SwitchOffBehind the main camera, if there is one; forgets copies that were removed.
    void Tick();

    /// Live copies of a template (switched on or off).
    int CopyCount(const GameObject& original) const;
    int CopyCount(const Blueprint& blueprint) const;

    explicit ObjectPool(Engine& engine) : engine_(engine) {}
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

  private:
    // Templates are told apart by the object's creation serial (never reused, unlike an
    // address) or by the blueprint, which the pool keeps alive.
    struct Key {
        std::uint64_t serial = 0;
        const Blueprint* blueprint = nullptr;
        auto operator<=>(const Key&) const = default;
    };
    struct Pool {
        std::shared_ptr<const Blueprint> blueprint;
        std::deque<Ref<GameObject>> copies;  // front: least recently placed
    };

    void Fill(Pool& pool, int count, GameObject* original);
    GameObject* PlaceFrom(const Key& key, const glm::vec3& position, const glm::quat& rotation);
    int CountOf(const Key& key) const;
    Camera* MainCamera();

    Engine& engine_;
    std::map<Key, Pool> pools_;
    Ref<Camera> camera_;
    FrameHookHandle hook_;  // last, so it goes first
};

}  // namespace sw
