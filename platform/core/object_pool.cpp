#include "platform/core/object_pool.hpp"

#include <algorithm>

#include "platform/core/blueprint.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/camera.hpp"

namespace sw {

ObjectPool& ObjectPool::For(Engine& engine) {
    if (ObjectPool* pool = engine.Service<ObjectPool>()) return *pool;
    auto pool = std::make_shared<ObjectPool>(engine);
    ObjectPool& ref = *pool;
    // The pool owns its hook: a pool replaced by another stops running with it.
    ref.hook_ = engine.AddFrameHook(FramePhase::Pool, [&ref](double) { ref.Tick(); });
    engine.SetService(std::move(pool));
    return ref;
}

void ObjectPool::Fill(Pool& pool, int count, GameObject* original) {
    for (int i = 0; i < count; ++i) {
        // Switched off before the batch closes, so no copy runs a creation hook until it
        // is placed.
        Engine::Batch batch(engine_);
        GameObject* copy =
            original ? engine_.Clone(*original) : engine_.Instantiate(*pool.blueprint);
        copy->SetActive(false);
        pool.copies.emplace_back(copy);
    }
}

void ObjectPool::CreatePool(GameObject& original, int count) {
    if (count <= 0) return;
    Pool& pool = pools_[Key{.serial = original.serial()}];
    Fill(pool, count, &original);
}

void ObjectPool::CreatePool(const std::shared_ptr<const Blueprint>& blueprint, int count) {
    if (!blueprint || count <= 0) return;
    Pool& pool = pools_[Key{.blueprint = blueprint.get()}];
    pool.blueprint = blueprint;
    Fill(pool, count, nullptr);
}

GameObject* ObjectPool::PlaceFrom(const Key& key, const glm::vec3& position,
                                  const glm::quat& rotation) {
    auto it = pools_.find(key);
    if (it == pools_.end()) return nullptr;
    auto& copies = it->second.copies;
    while (!copies.empty() && !copies.front()) copies.pop_front();
    if (copies.empty()) return nullptr;
    Ref<GameObject> ref = copies.front();
    copies.pop_front();
    copies.push_back(ref);
    GameObject& copy = *ref;
    // Posed before it is switched on, so what its components set up on enabling (a
    // kinematic body above all) starts at the new place instead of sweeping there.
    copy.transform().position(position);
    copy.transform().rotation(rotation);
    copy.SetActive(true);
    return ref.Get();
}

GameObject* ObjectPool::Place(const GameObject& original, const glm::vec3& position,
                              const glm::quat& rotation) {
    return PlaceFrom(Key{.serial = original.serial()}, position, rotation);
}

GameObject* ObjectPool::Place(const Blueprint& blueprint, const glm::vec3& position,
                              const glm::quat& rotation) {
    return PlaceFrom(Key{.blueprint = &blueprint}, position, rotation);
}

void ObjectPool::SwitchOffBehind(float cameraZ) {
    for (auto& [key, pool] : pools_) {
        for (const auto& ref : pool.copies) {
            GameObject* copy = ref.Get();
            if (!copy || !copy->activeSelf()) continue;
            if (copy->transform().position().z + kBehindDistance < cameraZ) copy->SetActive(false);
        }
    }
}

void ObjectPool::Tick() {
    for (auto it = pools_.begin(); it != pools_.end();) {
        auto& copies = it->second.copies;
        std::erase_if(copies, [](const Ref<GameObject>& ref) { return !ref; });
        it = copies.empty() ? pools_.erase(it) : std::next(it);
    }
    // Finding the main camera walks the scene, so only a pool in use looks for it.
    if (pools_.empty()) return;
    if (Camera* camera = MainCamera()) SwitchOffBehind(camera->transform().position().z);
}

Camera* ObjectPool::MainCamera() {
    // A level keeps thousands of objects (its world's switched-off templates among them), so
    // the walk for the camera would cost more than the pool's own work every frame: the
    // camera found is kept while it is alive, on and tagged as the main one.
    Camera* kept = camera_.Get();
    if (kept && kept->isActiveAndEnabled() && kept->gameObject().CompareTag("MainCamera"))
        return kept;
    Camera* found = Camera::Main(engine_);
    camera_ = Ref<Camera>(found);
    return found;
}

int ObjectPool::CountOf(const Key& key) const {
    auto it = pools_.find(key);
    if (it == pools_.end()) return 0;
    return static_cast<int>(std::count_if(it->second.copies.begin(), it->second.copies.end(),
                                          [](const Ref<GameObject>& ref) { return bool(ref); }));
}

int ObjectPool::CopyCount(const GameObject& original) const {
    return CountOf(Key{.serial = original.serial()});
}

int ObjectPool::CopyCount(const Blueprint& blueprint) const {
    return CountOf(Key{.blueprint = &blueprint});
}

}  // namespace sw
