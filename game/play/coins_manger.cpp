/*
 * Keeps the run's coin count, the total on screen and the spin of the pick-ups. A pick-up adds
 * itself to the list when it starts; once taken, it calls UpdateCoinsText and then Forget. The
 * stored balance seeds the total at the start, and nothing here writes it back.
 */
#include "game/play/coins_manger.hpp"

#include <glm/glm.hpp>

#include <algorithm>
#include <string>

#include "game/state/coin_balance.hpp"
#include "game/state/static_variables.hpp"
#include "platform/audio/audio_fields.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/ui/text.hpp"

namespace sw::game {

CoinsManger* CoinsManger::manager = nullptr;

SW_REGISTER_COMPONENT(CoinsManger) {
    t.Field("ToatalcoinsText", &CoinsManger::ToatalcoinsText)
        .Field("coinsPartcle", &CoinsManger::coinsPartcle)
        .Field("coinsSound", &CoinsManger::coinsSound)
        .Field("CoinRotationSpeed", &CoinsManger::CoinRotationSpeed)
        .Field("interval", &CoinsManger::interval)
        .Field("collectedCoins", &CoinsManger::collectedCoins)
        .Field("TotalCoins", &CoinsManger::TotalCoins);
}

void CoinsManger::OnCreate() {
    // Registered at creation, not at the start: every pick-up registers itself with the
    // counter when it starts, and starts may run in any order within the scene build.
    if (!manager) manager = this;
}

void CoinsManger::OnStart() {
    // A second counter finds the place taken at creation; it moves in here if the first has gone
    // by then.
    if (!manager) manager = this;
    if (GameObject* burst = coinsPartcle.Get()) {
        GameObject* copy = engine().Clone(*burst);
        copy->transform().position(glm::vec3(0.0f));
        copy->transform().rotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        copy->SetActive(true);
        particle = Ref<GameObject>(copy);
    }
    TotalCoins = StaticVariables::_iTotalCoins();
    ShowTotal();
    coinsCollisionAudio = Ref<AudioSource>(GetComponent<AudioSource>());
}

void CoinsManger::OnDestroy() {
    // A duplicate going away must leave the registered counter reachable.
    if (manager == this) manager = nullptr;
    TotalCoinsobjects.clear();
    particle.Reset();
    coinsCollisionAudio.Reset();
}

void CoinsManger::OnUpdate() {
    // The test for zero comes first because a remainder by zero is undefined; zero or less stops
    // the spin.
    if (interval <= 0 || clock().frameCount() % interval != 0) return;
    deltatime = static_cast<float>(clock().deltaTime());
    // Uses this frame's time alone, not that of the skipped ones: at 60 frames a second, 1/60 * 80
    // * 2 is about 2.7 degrees every third frame.
    const float degrees = deltatime * CoinRotationSpeed * 2.0f;
    // A pick-up removed some other way than by being taken leaves a dead entry; dropping
    // it keeps the pick-ups after it spinning.
    std::erase_if(TotalCoinsobjects, [](const Ref<Transform>& t) { return !t; });
    for (const Ref<Transform>& entry : TotalCoinsobjects) {
        Transform* pickUp = entry.Get();
        pickUp->Rotate(pickUp->up() * degrees);
    }
}

void CoinsManger::UpdateCoinsText(int CoinsValue, float x, float y, float z) {
    if (GameObject* burst = particle.Get()) {
        burst->transform().position(glm::vec3(x, y, z));
        if (auto* effect = burst->GetComponentInChildren<ParticleSystem>()) effect->Play();
    }
    // The two counts differ only in their base: with 500 stored, a first pick-up worth 10 makes
    // them 510 and 10.
    TotalCoins = CoinBalance::Add(TotalCoins, CoinsValue);
    collectedCoins = CoinBalance::Add(collectedCoins, CoinsValue);
    ShowTotal();
    if (AudioSource* source = coinsCollisionAudio.Get(); source && coinsSound) {
        source->clip = coinsSound;
        source->loop = false;
        source->Play();
    }
}

void CoinsManger::ShowTotal() {
    if (Text* text = ToatalcoinsText.Get()) text->text = std::to_string(TotalCoins);
}

// Finding no match is normal: a taken coin calls this at the pick-up and again when it is
// destroyed.
void CoinsManger::Forget(const Transform& pickUp) {
    std::erase_if(TotalCoinsobjects,
                  [&pickUp](const Ref<Transform>& t) { return t.Get() == &pickUp; });
}

}  // namespace sw::game
