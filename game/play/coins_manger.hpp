#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw {
class AudioClip;
class AudioSource;
class Text;
class Transform;
}  // namespace sw

namespace sw::game {

/// The gameplay scene's coin counter: the coins picked up in this run and the on-screen
/// total. Picked-up coins are paid into the stored balance only when the level is
/// completed, so a failed run loses them. Reached through `manager`.
class CoinsManger : public Component {
  public:
    static CoinsManger* manager;

    Ref<Text> ToatalcoinsText;
    Ref<GameObject> coinsPartcle;  ///< the burst effect's template
    std::shared_ptr<AudioClip> coinsSound;
    float CoinRotationSpeed = 80.0f;
    /// Pick-ups spin on every `interval`-th frame only.
    int interval = 3;
    int collectedCoins = 0;
    /// The stored balance at the scene start, plus the coins picked up, less revive costs.
    int TotalCoins = 0;
    Ref<GameObject> particle;  ///< the one burst, cloned from the template
    Ref<AudioSource> coinsCollisionAudio;
    std::vector<Ref<Transform>> TotalCoinsobjects;  ///< the pick-ups still in the level
    float deltatime = 0.0f;                         ///< seconds, the frame of the last spin

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    /// Counts a pick-up worth `CoinsValue` taken at (x, y, z), world metres.
    void UpdateCoinsText(int CoinsValue, float x, float y, float z);
    /// Shows `TotalCoins` in `ToatalcoinsText`.
    void ShowTotal();
    /// Drops a pick-up from the spin list.
    void Forget(const Transform& pickUp);
};

}  // namespace sw::game
