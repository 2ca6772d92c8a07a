/*
 * Lays pooled road tiles along z and drives its own object forward over them. Start must create
 * the pools before it lays the first tiles, and each update tops up the road before moving. Both
 * lay tiles through PlaceNext, which keeps the next position and the last template used.
 */
#include "game/track/move.hpp"

#include <algorithm>
#include <string>

#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object_pool.hpp"

namespace sw::game {

SW_REGISTER_COMPONENT(Move) {
    t.Field("speed", &Move::speed).Field("Tiles", &Move::Tiles);
}

// Counts only the references that still resolve, since an empty slot cannot be laid.
int Move::LiveTemplates() const {
    return static_cast<int>(std::count_if(Tiles.begin(), Tiles.end(),
                                          [](const Ref<GameObject>& t) { return bool(t); }));
}

void Move::OnStart() {
    ObjectPool& pool = ObjectPool::For(engine());
    for (const auto& tile : Tiles) {
        if (GameObject* original = tile.Get()) pool.CreatePool(*original, kCopiesPerTemplate);
    }
    for (int i = 0; i < starTiles_; ++i) {
        if (!PlaceNext()) return;
    }
}

bool Move::PlaceNext() {
    if (broken_) return false;
    // No two neighbours may share a template, so one template alone can never be laid.
    if (LiveTemplates() < 2) {
        // Stays set, so the error is logged once and not every frame; the object itself drives on.
        broken_ = true;
        Log::Error(Engine::PathOf(gameObject()) + ": Move: field \"Tiles\" has " +
                   std::to_string(LiveTemplates()) +
                   " tile template(s); an endless road needs at least 2");
        return false;
    }
    const int count = static_cast<int>(Tiles.size());
    Random& random = engine().random();
    // Redraws until the pick is neither the last template nor an empty slot. Having two live
    // templates ensures that one qualifies. Both indices begin at 0, so the first tile is never
    // template 0.
    while (num_ == prevRand_ || !Tiles[static_cast<std::size_t>(num_)]) {
        num_ = random.Range(0, count);
    }
    ObjectPool::For(engine()).Place(*Tiles[static_cast<std::size_t>(num_)],
                                    glm::vec3(0.0f, 0.0f, zPos_), glm::quat(1, 0, 0, 0));
    prevRand_ = num_;
    zPos_ += kTileLength;
    return true;
}

// With the object at z 0, the two starting tiles already bring zPos_ to 100, so nothing is added;
// at z 10 one more tile takes it to 150.
void Move::OnUpdate() {
    // A long frame at speed may need more than one tile to keep the road far enough ahead.
    while (zPos_ < transform().position().z + kReach) {
        if (!PlaceNext()) break;
    }
    transform().position(transform().position() +
                         forward_ * speed * static_cast<float>(clock().deltaTime()));
}

}  // namespace sw::game
