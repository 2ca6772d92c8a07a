// The persistent player of the Sounds enumeration, with its fixed volumes and fades.
#include "game/audio/sounds_manager.hpp"
#include "platform/tween/tween_engine.hpp"
#include "tests/game/audio/audio_test_world.hpp"

namespace sw::game {
namespace {

// Checks how SoundsManager turns a Sounds value, an object or a name into playback at a certain
// volume. The fixture gives each sound its own child source at this start volume, and the tests
// then step the engine and read the volume at chosen times. Field and SourceOf lead from a sound
// to its source, and RuleOf to the volume curve expected of it. The start value differs from the
// targets of all four rules, so a volume that was never touched is noticed.
constexpr float kStartVolume = 0.2f;

struct SoundsWorld : test::AudioWorld {
    SoundsManager* sounds = nullptr;

    // Clips last 30 s, longer than any test here runs, so a source that stops was stopped and did
    // not simply end. The manager's fields hold the objects, not the AudioSource components on
    // them.
    void SetUp() override {
        AudioWorld::SetUp();
        GameObject* root = engine.CreateObject("SoundsManager");
        sounds = root->AddComponent<SoundsManager>();
        for (Sounds s : AllSounds()) {
            if (Ref<GameObject>* field = Field(s)) {
                AudioSource* source = Source(std::string(SoundsName(s)), 30.0, &root->transform());
                source->volume = kStartVolume;
                field->Reset(&source->gameObject());
            }
        }
        engine.Frame(kFrame);
    }
    // Covers the values 0 to 18, None among them. An enumerator added past 18 is not tested until
    // this bound is raised.
    static std::vector<Sounds> AllSounds() {
        std::vector<Sounds> all;
        for (int i = 0; i <= 18; ++i) all.push_back(static_cast<Sounds>(i));
        return all;
    }
    // Gives null for None and for values without a case. SetUp then creates no source for them.
    Ref<GameObject>* Field(Sounds s) {
        switch (s) {
            case Sounds::MenuBG:
                return &sounds->Sound_MenuBG;
            case Sounds::UpgradeBG:
                return &sounds->Sound_UpgradeBG;
            case Sounds::BtnAct:
                return &sounds->Sound_BtnAct;
            case Sounds::LC:
                return &sounds->Sound_LC;
            case Sounds::LF:
                return &sounds->Sound_LF;
            case Sounds::PlayAreaBG:
                return &sounds->Sound_PlayAreaBG;
            case Sounds::Punch1:
                return &sounds->Sound_Punch1;
            case Sounds::Punch2:
                return &sounds->Sound_Punch2;
            case Sounds::Kick1:
                return &sounds->Sound_Kick1;
            case Sounds::Kick2:
                return &sounds->Sound_Kick2;
            case Sounds::PlayerDie:
                return &sounds->Sound_PlayerDie;
            case Sounds::SpecialPunch:
                return &sounds->Sound_SpecailPunch;
            case Sounds::PlayBG1:
                return &sounds->Sound_PlayBG1;
            case Sounds::PlayBG2:
                return &sounds->Sound_PlayBG2;
            case Sounds::PlayBG3:
                return &sounds->Sound_PlayBG3;
            case Sounds::PlayBG4:
                return &sounds->Sound_PlayBG4;
            case Sounds::PlayBG5:
                return &sounds->Sound_PlayBG5;
            case Sounds::PlayBG6:
                return &sounds->Sound_PlayBG6;
            case Sounds::None:
                return nullptr;
        }
        return nullptr;
    }
    // Needs a sound with an assigned field, as neither step is checked for null. That is why the
    // loops below skip None first.
    AudioSource& SourceOf(Sounds s) { return *(*Field(s))->GetComponent<AudioSource>(); }
};

// LateMusic waits one second and then rises to 0.65 in half a second; FadeIn rises to 1 over one
// second. Hit and Ambience jump to 0.4 and 0.05 and stay there.
enum class Rule { LateMusic, FadeIn, Hit, Ambience };

Rule RuleOf(Sounds s) {
    switch (s) {
        case Sounds::MenuBG:
        case Sounds::UpgradeBG:
            return Rule::LateMusic;
        case Sounds::BtnAct:
        case Sounds::LC:
        case Sounds::LF:
        case Sounds::PlayAreaBG:
            return Rule::FadeIn;
        case Sounds::PlayBG1:
        case Sounds::PlayBG2:
        case Sounds::PlayBG3:
        case Sounds::PlayBG4:
        case Sounds::PlayBG5:
        case Sounds::PlayBG6:
            return Rule::Ambience;
        // Takes in the punches, the kicks, PlayerDie and SpecialPunch. None and any new enumerator
        // would also land here, so a new sound with another rule needs its own case.
        default:
            return Rule::Hit;
    }
}

TEST_F(SoundsWorld, EachSoundPlaysByItsRule) {
    // Volume checkpoints in seconds after the call, from a source at 0.2.
    const std::map<Rule, std::vector<std::pair<double, float>>> checkpoints = {
        {Rule::LateMusic, {{0.5, 0.2f}, {1.0, 0.2f}, {1.25, 0.425f}, {1.5, 0.65f}, {3.0, 0.65f}}},
        {Rule::FadeIn, {{0.25, 0.4f}, {0.5, 0.6f}, {1.0, 1.0f}, {2.0, 1.0f}}},
        {Rule::Hit, {{1.0 / 60, 0.4f}, {1.0, 0.4f}}},
        {Rule::Ambience, {{1.0 / 60, 0.05f}, {1.0, 0.05f}}},
    };
    for (Sounds s : AllSounds()) {
        if (s == Sounds::None) continue;
        const std::string name(SoundsName(s));
        AudioSource& source = SourceOf(s);
        // Alternates by enumerator value so that both settings of the loop flag are passed
        // through.
        const bool loop = static_cast<int>(s) % 2 == 0;
        sounds->PlaySound(s, loop);
        EXPECT_TRUE(source.isPlaying()) << name;
        EXPECT_EQ(source.loop, loop) << name;
        double at = 0.0;
        for (auto [t, volume] : checkpoints.at(RuleOf(s))) {
            // Checkpoints count from the call, so just the difference is run. For LateMusic at
            // 1.25 s the fade is half done: 0.2 + 0.45 / 2 = 0.425.
            Run(t - at);
            at = t;
            EXPECT_NEAR(source.volume, volume, 1e-4f) << name << " at " << t << " s";
        }
        source.Stop();
        source.volume = kStartVolume;
    }
}

TEST_F(SoundsWorld, NoneAndUnassignedSoundsDoNothing) {
    sounds->PlaySound(Sounds::None, true);
    // Lies outside the enumeration's 0 to 18 and has to be ignored like None.
    sounds->PlaySound(static_cast<Sounds>(42), true);
    EXPECT_TRUE(AudioOutput::For(engine).Playing().empty());

    sounds->Sound_MenuBG.Reset();
    sounds->Sound_Punch1.Reset();
    sounds->PlaySound(Sounds::MenuBG, true);
    sounds->PlaySound(Sounds::Punch1, false);
    // A null pointer cannot convert to the enumeration, so these three calls reach the object
    // overloads, one after another.
    sounds->PlaySound(nullptr, true);
    sounds->PlaySound(nullptr, 0.5f, true);
    sounds->PlaySound(nullptr, 0.5f, 1.0f, true);
    sounds->StopSound(nullptr);
    sounds->StopAllSounds();
    GameObject* bare = engine.CreateObject("NoSource");
    sounds->PlaySound(bare, true);
    // Long enough for a late music request, which would finish its fade after 1.5 s, to show
    // itself if one had been queued.
    Run(2.0);
    EXPECT_TRUE(AudioOutput::For(engine).Playing().empty());
}

TEST_F(SoundsWorld, TheObjectOverloadsSetOrFadeThenPlay) {
    GameObject* object = sounds->Sound_BtnAct.Get();
    AudioSource& source = SourceOf(Sounds::BtnAct);

    sounds->PlaySound(object, 0.3f, true);
    EXPECT_EQ(source.volume, 0.3f) << "at once";
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(source.loop);

    // The loop flag changes at once while the volume waits half a second at 0.3. Halfway through
    // the fade it is 0.3 + 0.5 / 2 = 0.55.
    sounds->PlaySound(object, 0.8f, 0.5f, false);
    EXPECT_FALSE(source.loop);
    Run(0.5);
    EXPECT_NEAR(source.volume, 0.3f, 1e-4f) << "waits for its delay";
    Run(0.25);
    EXPECT_NEAR(source.volume, 0.55f, 1e-4f) << "linear over half a second";
    Run(0.25);
    EXPECT_NEAR(source.volume, 0.8f, 1e-4f);

    sounds->PlaySound(object, false);
    Run(0.5);
    EXPECT_NEAR(source.volume, 0.9f, 1e-4f) << "to 1 over a second from where it was";
    // Read while the fade to 1 is still halfway, so that tween must be the single one left on the
    // object; the finished fade to 0.8 may not linger.
    const auto tweens = TweenEngine::For(engine).TweensOn(*object);
    ASSERT_EQ(tweens.size(), 1u);
    EXPECT_EQ(tweens[0].ease, Ease::Linear);
}

// The fade takes one second, so half of 0.65 is left after 0.5 s. Stopping never ends playback, so
// isPlaying says nothing about whether the source can be heard.
TEST_F(SoundsWorld, StoppingFadesOutAndTheSourcePlaysOnSilent) {
    AudioSource& music = SourceOf(Sounds::MenuBG);
    music.volume = 0.65f;
    music.Play();
    sounds->StopSound(sounds->Sound_MenuBG.Get());
    Run(0.5);
    EXPECT_NEAR(music.volume, 0.325f, 1e-4f);
    Run(0.5);
    EXPECT_EQ(music.volume, 0.0f);
    EXPECT_TRUE(music.isPlaying());
}

TEST_F(SoundsWorld, StopAllSoundsFadesMusicAndInterfaceButNotTheHits) {
    for (Sounds s : AllSounds()) {
        if (s == Sounds::None) continue;
        // Sources are started directly and not through the manager, so the hits stand at 1 here
        // instead of their usual 0.4, and any fade on them would show.
        SourceOf(s).volume = 1.0f;
        SourceOf(s).Play();
    }
    sounds->StopAllSounds();
    Run(1.0);
    for (Sounds s : AllSounds()) {
        if (s == Sounds::None) continue;
        const bool hit = RuleOf(s) == Rule::Hit;
        EXPECT_EQ(SourceOf(s).volume, hit ? 1.0f : 0.0f) << SoundsName(s);
        EXPECT_TRUE(SourceOf(s).isPlaying()) << SoundsName(s);
    }
}

TEST_F(SoundsWorld, TheNewestVolumeRequestWinsOverAnOlderFade) {
    // Music asked for, then stopped before its late fade-in began: it stays silent.
    AudioSource& music = SourceOf(Sounds::MenuBG);
    sounds->PlaySound(Sounds::MenuBG, true);
    Run(0.2);
    sounds->StopSound(sounds->Sound_MenuBG.Get());
    // Goes well past 1.5 s after the first call, when the replaced fade-in would have brought the
    // volume to 0.65.
    Run(3.0);
    EXPECT_EQ(music.volume, 0.0f);

    // A sound set at once while a fade-out runs keeps the volume it was given.
    AudioSource& click = SourceOf(Sounds::BtnAct);
    click.volume = 1.0f;
    sounds->StopSound(sounds->Sound_BtnAct.Get());
    // The fade-out has come down to about 0.75 by now. If it were still running after the next
    // call, it would pull the volume to 0 within the two seconds that follow.
    Run(0.25);
    sounds->PlaySound(sounds->Sound_BtnAct.Get(), 0.7f, false);
    Run(2.0);
    EXPECT_EQ(click.volume, 0.7f);
}

TEST_F(SoundsWorld, ItSurvivesSceneChangesAndPlaysNamedSoundsForData) {
    engine.scenes().Register("A", 0, [](Engine&) {});
    engine.scenes().Register("B", 1, [](Engine&) {});
    engine.scenes().LoadScene("A");
    engine.Frame(kFrame);
    engine.scenes().LoadScene("B");
    engine.Frame(kFrame);
    EXPECT_EQ(SoundsManager::myScript, sounds);
    sounds->PlaySoundNamed("Kick2");
    EXPECT_TRUE(SourceOf(Sounds::Kick2).isPlaying());
    // No enumerator has this name, so nothing may start and Kick2 remains the single source
    // playing.
    sounds->PlaySoundNamed("Kick3");
    EXPECT_EQ(AudioOutput::For(engine).Playing().size(), 1u);
}

}  // namespace
}  // namespace sw::game
