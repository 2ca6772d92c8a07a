/*
 * Builds the ad objects on a scripted network and plays the viewer's part in ending a video. The
 * same network object is registered under both service types, so the game and the test act on
 * shared state.
 */
#include "tests/support/fake_ads.hpp"

namespace sw::test {

FakeAds FakeAds::Build(Engine& engine, FakeAdNetwork::Mode mode, double late,
                       const std::function<void(game::AdManager&)>& setup,
                       const std::function<void(GameObject&)>& more) {
    FakeAds out;
    out.net = std::make_shared<FakeAdNetwork>(engine, mode, late);
    engine.SetService<AdNetwork>(out.net);
    engine.SetService<SimulatedAdNetwork>(out.net);
    // Holds back the new components' hooks until the function returns, leaving setup and more time
    // to change the object first.
    Engine::Batch batch(engine);
    GameObject* root = engine.CreateObject("Boot");
    engine.DontDestroyOnLoad(root);
    out.ads = root->AddComponent<game::AdManager>();
    if (setup) setup(*out.ads);
    out.adapter = root->AddComponent<game::AdController>();
    if (more) more(*root);
    return out;
}

FakeAds FakeAds::WithVideos(Engine& engine, FakeAdNetwork::Mode mode, double late) {
    FakeAds out = Build(engine, mode, late, [](game::AdManager& m) {
        m.RotationVideoAdsList = {game::Ad_Type::IronSource};
    });
    engine.Frame(1.0 / 60);
    out.ads->PrimeRotations();
    return out;
}

void FakeAds::Watch() const {
    // The video must finish before the ad closes; closing alone is what Skip does.
    net->FinishVideo();
    net->CloseAd();
}

void FakeAds::Skip() const {
    net->CloseAd();
}

void FakeAds::Answer(const VideoOutcome& outcome) const {
    if (outcome.skip) {
        Skip();
    } else {
        Watch();
    }
}

}  // namespace sw::test
