/*
 * Checks the loading screen, where LoadingManager takes the target from the static SceneName,
 * starts an asynchronous load with activation held back, and lets the new scene in once progress
 * reaches 0.85. The fixture registers the game's scenes and records each loaded name in order, so
 * a test can compare the whole sequence. SceneName has to be set before LoadingScene is loaded.
 * The progress bar is tested alone, with its own engine and hand-made objects.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/boot/loading_manager.hpp"
#include "game/boot/loading_progress_bar.hpp"
#include "game/scenes/game_scenes.hpp"
#include "platform/core/blueprint.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace sw::game {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct LoadingFixture : ::testing::Test {
    Engine engine;
    std::vector<std::string> loads;
    void SetUp() override {
        // The target world builds its first level from the game's own data, as in a run.
        engine.resources().SetLoader<Blueprint>([](const std::string& name) {
            const auto path =
                std::filesystem::path(STUNTWAY_SOURCE_DIR) / "data" / (name + ".json");
            // A name without a data file gives a null blueprint instead of an attempt to load a
            // path that does not exist.
            return std::filesystem::exists(path) ? Blueprint::Load(path.string()) : nullptr;
        });
        RegisterGameScenes(engine.scenes());
        engine.scenes().AddLoadedListener(
            [this](const std::string& n, int) { loads.push_back(n); });
    }
    // SceneName is static and keeps its value after use, so it would otherwise carry over into the
    // next test.
    void TearDown() override { LoadingManager::SceneName.clear(); }
};

TEST_F(LoadingFixture, AnEmptySceneNameLoadsTheDefaultScene) {
    LoadingManager::SceneName.clear();
    engine.scenes().LoadScene("LoadingScene");
    for (int i = 0; i < 30; ++i) engine.Frame(kFrame);
    EXPECT_EQ(loads, (std::vector<std::string>{"LoadingScene", "Scn_Menu_Updated"}));
}

TEST_F(LoadingFixture, TheTargetShowsOnlyOnceTheLoadReachesTheThreshold) {
    LoadingManager::SceneName = "World01";
    engine.scenes().LoadScene("LoadingScene");
    engine.Frame(kFrame);
    LoadingManager* lm = LoadingManager::myScript;
    ASSERT_NE(lm, nullptr);
    EXPECT_EQ(engine.FindObjectOfType<Text>() != nullptr, true);
    ASSERT_TRUE(lm->AsyncOp);
    EXPECT_FALSE(lm->AsyncOp->allowSceneActivation);
    while (engine.scenes().activeSceneName() == "LoadingScene" && loads.size() < 3) {
        // Read before the frame, because the frame may switch scenes and take the manager, and
        // with it lm, away.
        const double progress = lm->AsyncOp->progress();
        engine.Frame(kFrame);
        // This test must come before lm is used again: after the switch myScript is null and lm no
        // longer points to a live component.
        if (engine.scenes().activeSceneName() != "LoadingScene") {
            // The switch follows the frame in which the load stood at or past 85 %.
            EXPECT_GE(progress, LoadingManager::kActivationProgress);
            break;
        }
        EXPECT_EQ(lm->Is_ReadyToLoad, lm->AsyncOp->progress() >= 0.85);
    }
    EXPECT_EQ(engine.scenes().activeSceneName(), "World01");
    EXPECT_EQ(LoadingManager::myScript, nullptr);
    EXPECT_EQ(LoadingManager::SceneName, "World01") << "keeps its value after use";
}

TEST_F(LoadingFixture, TheScreenSaysLoadingAndShowsAHint) {
    LoadingManager::SceneName = "World01";
    engine.scenes().LoadScene("LoadingScene");
    engine.Frame(kFrame);
    LoadingManager* lm = LoadingManager::myScript;
    ASSERT_NE(lm, nullptr);
    EXPECT_EQ(lm->Text_Loading->text, "LOADING ");
    EXPECT_FALSE(lm->Text_Hint->text.empty());
    // An empty entry is a valid choice and must be shown as it is. The pick is not known in
    // advance, so the loop accepts each of the three and checks that the label and _sCurrentHint
    // agree.
    lm->_sHintStrings = {"a", "", "c"};
    for (int i = 0; i < 20; ++i) {
        lm->Check_Hint();
        EXPECT_EQ(lm->Text_Hint->text, lm->_sCurrentHint);
        EXPECT_TRUE(lm->_sCurrentHint == "a" || lm->_sCurrentHint.empty() ||
                    lm->_sCurrentHint == "c");
    }
}

TEST(LoadingProgressBar, ShowsTheTruncatedPercentageAndFillsTheBar) {
    Engine engine;
    GameObject* o = engine.CreateObject("bar");
    auto* text = engine.CreateObject("per", &o->transform())->AddComponent<Text>();
    auto* image = engine.CreateObject("fill", &o->transform())->AddComponent<Image>();
    auto* bar = o->AddComponent<LoadingProgressBar>();
    bar->LoadingPer = Ref<Text>(text);
    bar->LoadingBar = Ref<Image>(image);
    // The label cuts the fraction off, so 42.7 reads 42%, while the bar keeps it and fills to 42.7
    // / 100 = 0.427.
    bar->mf_Percentage = 42.7f;
    engine.Frame(kFrame);
    EXPECT_EQ(text->text, "LOADING... 42%");
    EXPECT_NEAR(image->fillAmount, 0.427f, 1e-6f);
}

}  // namespace
}  // namespace sw::game
