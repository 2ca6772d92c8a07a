#include "game/play/coins.hpp"

#include "game/play/coins_manger.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/collider.hpp"

namespace sw::game {

SW_REGISTER_COMPONENT(Coins) {
    // A pick-up worth more than a level pays is a typo in the level, not a reward.
    t.Field("CoinsValue", &Coins::CoinsValue, FieldLimits{0, 100000});
}

void Coins::OnStart() {
    if (CoinsManger* counter = CoinsManger::manager)
        counter->TotalCoinsobjects.emplace_back(&transform());
    glm::vec3 angles = transform().eulerAngles();
    angles.y = engine().random().Range(0.0f, 360.0f);
    transform().eulerAngles(angles);
}

void Coins::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    // A vehicle with several colliders, or one that bounces out and back in before the
    // pick-up is gone, would otherwise be paid again for the same coin.
    if (taken_) return;
    taken_ = true;
    const glm::vec3 at = transform().position();
    if (CoinsManger* counter = CoinsManger::manager) {
        counter->UpdateCoinsText(CoinsValue, at.x, at.y, at.z);
        counter->Forget(transform());
    }
    engine().Destroy(&gameObject(), kRemoveDelay);
}

void Coins::OnDestroy() {
    if (CoinsManger* counter = CoinsManger::manager) counter->Forget(transform());
}

}  // namespace sw::game
