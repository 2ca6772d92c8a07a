// The persistent player of audio sources that buttons hand it.
#include "game/audio/sound_manager.hpp"
#include "tests/game/audio/audio_test_world.hpp"

namespace sw::game {
namespace {

// Checks SoundManager, a player that outlives the scene it was made in, together with the seven
// sources it holds. Loading the scene "Menu" builds a player, so loading it twice produces a
// second one that has to give way to the first. Tests reach the surviving player through the
// static myScript after Load. Times are counted in whole frames, including the one that Load
// itself runs.
struct PlayerWorld : test::AudioWorld {
    void SetUp() override {
        AudioWorld::SetUp();
        // The menu scene carries the player; its music loops.
        engine.scenes().Register("Menu", 0, [this](Engine&) { MakePlayer(); });
        engine.scenes().Register("Other", 1, [](Engine&) {});
    }
    // Pairs fields and names by index, so both arrays must keep the same order and the loop bound
    // must match their length. The names become clip names, which is what PlayCount looks up.
    SoundManager* MakePlayer() {
        GameObject* root = engine.CreateObject("SoundManager");
        auto* player = root->AddComponent<SoundManager>();
        Ref<AudioSource>* fields[] = {
            &player->Sound_Menu,     &player->Sound_Button, &player->Sound_LC,    &player->Sound_LF,
            &player->Sound_InGameBG, &player->Sound_LS,     &player->Sound_Garage};
        const char* names[] = {"Menu", "Button", "LC", "LF", "InGameBG", "LS", "Garage"};
        for (int i = 0; i < 7; ++i) *fields[i] = Source(names[i], 2.0, &root->transform());
        player->Sound_Menu->loop = true;
        return player;
    }
    // The extra frame advances sources that are already playing by 1/60 s, which exact time checks
    // have to count.
    void Load(const std::string& scene) {
        engine.scenes().LoadScene(scene);
        engine.Frame(kFrame);
    }
};

TEST_F(PlayerWorld, PlayingASourceThatIsAlreadyPlayingDoesNotRestartIt) {
    Load("Menu");
    SoundManager* player = SoundManager::myScript;
    ASSERT_NE(player, nullptr);
    AudioSource* button = player->Sound_Button.Get();
    player->PlaySound(button);
    Run(0.5);
    player->PlaySound(button);
    EXPECT_NEAR(button->time(), 0.5, 1e-9);
    EXPECT_EQ(backend().PlayCount("Button"), 1);
    // Brings the total to 0.5 + 1.5 = 2.0 s, the clip's length. Had the second request restarted
    // it, the source would be at 1.5 s and still playing.
    Run(1.5);
    EXPECT_FALSE(button->isPlaying()) << "ended two seconds after the only start";
    player->PlaySound(button);
    EXPECT_TRUE(button->isPlaying()) << "a stopped source plays again";
    player->PlaySound(nullptr);
}

TEST_F(PlayerWorld, StopSoundAndStopAllStopTheirSources) {
    Load("Menu");
    SoundManager* player = SoundManager::myScript;
    for (AudioSource* s :
         {player->Sound_Menu.Get(), player->Sound_Button.Get(), player->Sound_LC.Get(),
          player->Sound_LF.Get(), player->Sound_InGameBG.Get(), player->Sound_LS.Get(),
          player->Sound_Garage.Get()})
        player->PlaySound(s);
    // A source the player does not hold. It must be the one thing still playing after StopAll,
    // which shows that the player stops its own sources and not the whole output.
    AudioSource* stranger = Source("Stranger", 5.0);
    stranger->Play();
    player->StopSound(player->Sound_LC.Get());
    EXPECT_FALSE(player->Sound_LC->isPlaying());
    EXPECT_TRUE(player->Sound_LF->isPlaying());
    player->StopAll();
    EXPECT_EQ(AudioOutput::For(engine).Playing(), std::vector<AudioSource*>{stranger});

    player->Sound_Garage.Reset();
    player->StopAll();  // an unassigned source is skipped
    // The key is the field's name, "Sound_Menu", while the clip in it is called "Menu".
    player->PlaySoundNamed("Sound_Menu");
    EXPECT_TRUE(player->Sound_Menu->isPlaying()) << "buttons wired in data name the field";
    player->StopSoundNamed("Sound_Menu");
    EXPECT_FALSE(player->Sound_Menu->isPlaying());
}

TEST_F(PlayerWorld, ASecondPlayerFromAReloadedSceneRemovesItselfAndTheFirstPlaysOn) {
    Load("Menu");
    SoundManager* first = SoundManager::myScript;
    first->PlaySound(first->Sound_Menu.Get());
    Run(1.0);
    Load("Other");
    EXPECT_EQ(SoundManager::myScript, first) << "it survives scene changes";
    Load("Menu");
    engine.Frame(kFrame);
    EXPECT_EQ(engine.FindObjectsOfType<SoundManager>().size(), 1u);
    EXPECT_EQ(SoundManager::myScript, first);
    EXPECT_TRUE(SoundManager::Is_Created);
    EXPECT_TRUE(first->Sound_Menu->isPlaying());
    EXPECT_EQ(backend().PlayCount("Menu"), 1) << "the music was not restarted";
    // One second from Run, then three single frames: one in each of the two loads and one
    // explicit, so about 1.05 s.
    EXPECT_NEAR(first->Sound_Menu->time(), 1.0 + 3 * kFrame, 1e-9);
}

TEST_F(PlayerWorld, ANewWorldAfterTheOriginalIsGoneGetsAPlayerAgain) {
    Load("Menu");
    engine.DestroyAll();
    // Both statics have to be cleared when the player is destroyed, since they outlive the
    // engine's objects and would otherwise describe a player that is gone.
    EXPECT_EQ(SoundManager::myScript, nullptr);
    EXPECT_FALSE(SoundManager::Is_Created);
    Load("Menu");
    EXPECT_NE(SoundManager::myScript, nullptr);
}

}  // namespace
}  // namespace sw::game
