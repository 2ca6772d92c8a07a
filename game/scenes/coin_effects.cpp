#include "game/scenes/coin_effects.hpp"

#include "game/play/coins.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/particle_system.hpp"

namespace sw::game {
namespace {

constexpr glm::vec4 kGold{1.0f, 0.86f, 0.45f, 1.0f};

void Sparkle(GameObject& coin, int index) {
    if (coin.transform().Find(kCoinSparkleName)) return;
    GameObject* holder = coin.engine().CreateObject(kCoinSparkleName, &coin.transform());
    auto* fx = holder->AddComponent<ParticleSystem>();
    fx->glow = true;
    fx->looping = true;
    // Coins in a row must not twinkle in step: each its own pace, the same on every run.
    fx->rate = 4.0f + 0.45f * static_cast<float>(index % 5);
    fx->lifetime = 0.5f;
    // Fast enough to clear the coin's face before it fades, so it glints round the rim.
    fx->speed = 1.6f;
    fx->speedJitter = 0.4f;
    fx->spreadAngle = 180.0f;
    fx->startSize = 0.5f;
    fx->endSize = 0.0f;
    fx->startColor = kGold;
    fx->endColor = {1.0f, 1.0f, 0.9f, 0.0f};
    fx->maxParticles = 8;
}

void Walk(Transform& node, int& index) {
    if (node.gameObject().GetComponent<Coins>()) Sparkle(node.gameObject(), index++);
    for (Transform* child : node.children()) {
        // A sparkle is never a coin's parent; skipping them keeps the walk off what it adds.
        if (child->gameObject().name() != kCoinSparkleName) Walk(*child, index);
    }
}

}  // namespace

void AddCoinSparkles(GameObject& level) {
    int index = 0;
    Walk(level.transform(), index);
}

GameObject* MakeCoinBurst(Engine& engine) {
    GameObject* burst = engine.CreateObject("CoinBurst");
    // The car runs through the coin and hides where it was: the burst shoots up, over the
    // roof, where the chase camera sees it as it comes by.
    GameObject* jet = engine.CreateObject("Jet", &burst->transform());
    jet->transform().localEulerAngles({-90.0f, 0.0f, 0.0f});
    auto* fx = jet->AddComponent<ParticleSystem>();
    fx->playOnAwake = false;
    fx->looping = false;
    fx->rate = 0.0f;
    fx->duration = 0.1f;
    fx->burstCount = 36;
    fx->glow = true;
    fx->lifetime = 0.9f;
    fx->speed = 9.0f;
    fx->speedJitter = 0.6f;
    fx->spreadAngle = 55.0f;
    fx->gravity = 6.0f;
    fx->drag = 1.8f;
    fx->startSize = 0.5f;
    fx->endSize = 0.3f;
    fx->startColor = kGold;
    fx->endColor = {1.0f, 0.6f, 0.15f, 0.0f};
    fx->maxParticles = 72;
    burst->SetActive(false);
    return burst;
}

}  // namespace sw::game
