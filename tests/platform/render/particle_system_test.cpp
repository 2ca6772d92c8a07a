/*
 * Drives particle systems, animators, lines and quality levels through small engines and checks
 * the state they expose. Particle tests either advance the whole engine in fixed frames, so
 * playback follows the game clock, or call Emit and Simulate directly to leave the clock out.
 * Expected counts and speeds follow from the fields set in each test together with the components'
 * defaults, so changing a default can break a test that never mentions it.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/render/animator.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/quality_settings.hpp"

namespace sw {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Rounds to the nearest whole frame: 0.4 s is 24 frames, and without the added 0.5 a quotient just
// under 24 would be cut to 23.
void RunSeconds(Engine& engine, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) engine.Frame(kFrame);
}

TEST(ParticleSystem, BurstEmitsAtOnceAndEndsAfterItsLifetime) {
    Engine engine;
    ParticleSystem* fx = nullptr;
    {
        // As a scene build does: fields are set before the creation hooks run.
        Engine::Batch batch(engine);
        fx = engine.CreateObject("Sparks")->AddComponent<ParticleSystem>();
        fx->playOnAwake = false;
        fx->looping = false;
        // With no steady emission, the count after Play() comes from the burst alone.
        fx->rate = 0;
        fx->burstCount = 20;
        fx->duration = 0.1f;
        fx->lifetime = 0.5f;
    }
    engine.Frame(kFrame);
    EXPECT_FALSE(fx->isPlaying());
    fx->Play();
    // No frame has run since Play(), so the burst must be emitted inside that call.
    EXPECT_EQ(fx->particles().size(), 20u);
    EXPECT_TRUE(fx->isPlaying());
    RunSeconds(engine, 0.4);
    EXPECT_TRUE(fx->isPlaying());
    // At about 0.4 s the 0.1 s emission window is over but the particles, which live 0.5 s, are
    // not. The system therefore still plays without emitting; by 0.6 s they have expired and it
    // ends.
    EXPECT_FALSE(fx->isEmitting());
    RunSeconds(engine, 0.2);
    EXPECT_FALSE(fx->isPlaying());
}

TEST(ParticleSystem, LoopEmitsAtItsRateOnTheGameClockAndStopsOnRequest) {
    Engine engine;
    auto* fx = engine.CreateObject("Dust")->AddComponent<ParticleSystem>();
    fx->rate = 30;
    // Longer than the whole test, so no particle expires and the count equals the number emitted.
    fx->lifetime = 10;
    RunSeconds(engine, 1.0);
    EXPECT_NEAR(static_cast<double>(fx->particles().size()), 30.0, 1.0);
    // Time scale 0 stands the effect still.
    engine.clock().timeScale(0.0);
    // A copy, not a reference, so later frames cannot change what is compared against.
    const auto before = fx->particles();
    RunSeconds(engine, 1.0);
    ASSERT_EQ(fx->particles().size(), before.size());
    EXPECT_EQ(fx->particles().front().position, before.front().position);
    engine.clock().timeScale(1.0);
    fx->Stop();
    RunSeconds(engine, 0.5);
    // A plain Stop() ends emission but keeps live particles, so the count neither grows nor drops.
    EXPECT_EQ(fx->particles().size(), before.size());
    // Passing true ends playback at once, although the particles still have most of their 10 s
    // left.
    fx->Stop(true);
    EXPECT_FALSE(fx->isPlaying());
}

TEST(ParticleSystem, ParticlesLeaveInsideTheConeAndFadeToTheEndColour) {
    Engine engine;
    GameObject* o = engine.CreateObject("Jet");
    o->transform().eulerAngles({-90, 0, 0});  // forward points up
    auto* fx = o->AddComponent<ParticleSystem>();
    fx->playOnAwake = false;
    fx->spreadAngle = 10;
    fx->speed = 5;
    fx->Emit(50);
    for (const Particle& p : fx->particles()) {
        const float cosAngle = glm::dot(glm::normalize(p.velocity), glm::vec3(0, 1, 0));
        // A smaller angle has a larger cosine, so staying within 10 degrees of up means at least
        // about 0.985.
        EXPECT_GE(cosAngle, std::cos(glm::radians(10.0f)) - 1e-4f);
    }
    // Ageing a copy by hand reaches the end of life without simulating up to it.
    Particle old = fx->particles().front();
    old.age = old.lifetime;
    EXPECT_EQ(fx->ColorOf(old), fx->endColor);
    EXPECT_FLOAT_EQ(fx->SizeOf(old), fx->endSize);
}

TEST(ParticleSystem, TwoRunsOfTheSameSceneEmitTheSameParticles) {
    auto run = [] {
        Engine engine;
        auto* fx = engine.CreateObject("Dust")->AddComponent<ParticleSystem>();
        fx->rate = 40;
        RunSeconds(engine, 0.5);
        // The last particle is compared because its velocity depends on how many random draws came
        // before it.
        return fx->particles().back().velocity;
    };
    EXPECT_EQ(run(), run());
}

// Drag is an exact decay, so the frame rate does not change how far smoke drifts; hue
// jitter turns colours round the wheel without changing their brightness.
TEST(ParticleSystem, DragDecaysTheSameInAnyFramesAndHueJitterKeepsBrightness) {
    // Simulates one second in the given number of equal steps and returns the remaining velocity.
    auto drift = [](int frames) {
        Engine engine;
        auto* fx = engine.CreateObject("Smoke")->AddComponent<ParticleSystem>();
        fx->playOnAwake = false;
        fx->drag = 2.0f;
        fx->lifetime = 5.0f;
        fx->Emit(1);
        for (int i = 0; i < frames; ++i) fx->Simulate(1.0f / static_cast<float>(frames));
        return fx->particles().front().velocity;
    };
    const glm::vec3 once = drift(1), many = drift(60);
    // The default speed of 3 decays to 3 * exp(-2), about 0.406. Scaling by 1 - drag * dt per step
    // would instead give about 0.392 in 60 steps and reverse the particle in one.
    EXPECT_NEAR(glm::length(once), 3.0f * std::exp(-2.0f), 1e-4f);
    EXPECT_NEAR(glm::length(many), glm::length(once), 1e-4f);

    Engine engine;
    auto* fx = engine.CreateObject("Confetti")->AddComponent<ParticleSystem>();
    fx->playOnAwake = false;
    fx->startColor = {0.8f, 0.3f, 0.25f, 1.0f};
    fx->hueJitter = 1.0f;
    fx->speedJitter = 0.5f;
    fx->Emit(40);
    float reddest = 1.0f, greenest = 0.0f;
    for (const Particle& p : fx->particles()) {
        const glm::vec4 c = fx->ColorOf(p);
        // The start colour's channels add up to 0.8 + 0.3 + 0.25 = 1.35, and turning the hue must
        // keep that sum.
        EXPECT_NEAR(c.x + c.y + c.z, 1.35f, 1e-3f);
        EXPECT_EQ(c.w, 1.0f);
        reddest = std::min(reddest, c.x);
        greenest = std::max(greenest, c.y);
        // A jitter of 0.5 can take away up to half of the default speed of 3, and never adds to
        // it.
        EXPECT_GE(glm::length(p.velocity), 1.5f - 1e-4f);
        EXPECT_LE(glm::length(p.velocity), 3.0f + 1e-4f);
    }
    EXPECT_LT(reddest, 0.4f);   // some turned well away from red
    EXPECT_GT(greenest, 0.6f);  // and some to green
    fx->hueJitter = 0.0f;
    // Removes the jittered particles first, so front() below is the one emitted without jitter.
    fx->Clear();
    fx->Emit(1);
    EXPECT_EQ(fx->ColorOf(fx->particles().front()), fx->startColor);
}

TEST(Animator, IntegerParametersReadBackAndDefaultToZero) {
    Engine engine;
    auto* a = engine.CreateObject("Flag")->AddComponent<Animator>();
    EXPECT_EQ(a->GetInteger("State"), 0);
    a->SetInteger("State", 3);
    a->SetInteger("State", 2);
    EXPECT_EQ(a->GetInteger("State"), 2);
    // Setting a name again overwrites its entry instead of adding a second.
    EXPECT_EQ(a->integers().size(), 1u);
}

TEST(LineRenderer, LocalPointsFollowTheObject) {
    Engine engine;
    GameObject* o = engine.CreateObject("Rope");
    o->transform().position({10, 0, 0});
    auto* line = o->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 0}, {0, 1, 0}});
    line->SetPosition(5, {9, 9, 9});  // outside the list: ignored
    // World space is the default, so the point comes back unchanged; once switched off, the
    // object's x of 10 is added.
    EXPECT_EQ(line->WorldPoint(1), glm::vec3(0, 1, 0));
    line->useWorldSpace = false;
    EXPECT_EQ(line->WorldPoint(1), glm::vec3(10, 1, 0));
}

TEST(QualitySettings, LevelsClampAndLowerLevelsAskForLess) {
    Engine engine;
    QualitySettings& q = QualitySettings::For(engine);
    EXPECT_EQ(q.GetQualityLevel(), 2);
    q.SetQualityLevel(9);
    // Looked up again to show that the engine keeps one shared instance; 9 clamps to 3, and 0
    // below clamps to 1.
    EXPECT_EQ(QualitySettings::For(engine).GetQualityLevel(), 3);
    q.SetQualityLevel(0);
    EXPECT_EQ(q.GetQualityLevel(), 1);
    const QualityLevel& low = QualitySettings::Describe(1);
    const QualityLevel& high = QualitySettings::Describe(3);
    EXPECT_LT(low.shadowMapSize, high.shadowMapSize);
    // The small margin lets both levels share a resolution scale, while the other two values must
    // be strictly lower.
    EXPECT_LT(low.resolutionScale, high.resolutionScale + 1e-6f);
    EXPECT_LT(low.drawDistanceScale, high.drawDistanceScale);
}

}  // namespace
}  // namespace sw
