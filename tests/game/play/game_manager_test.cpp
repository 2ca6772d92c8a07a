/*
 * Covers level selection and start-up, then revive and reset, of the object that runs a level. The
 * table tests need no engine, while the others set the fixture's template count, first level and
 * stored selection before Start, because the level is built from them there. Once the level is up,
 * they move the car's body by hand and check where a revive or reset puts it.
 */
#include "game/play/game_manager.hpp"

#include "tests/game/play/level_test_world.hpp"
#include "tests/support/expect_errors.hpp"

namespace sw::game::test {
namespace {

TEST(GameManagerTables, TemplateIndexOfALevel) {
    struct Case {
        int level, firstLevel, index;
    };
    // The index is the level minus the world's first level: 14 - 11 = 3. A first level of 0 counts
    // as 1, so level 7 gives 6 for both.
    for (const Case c :
         {Case{14, 11, 3}, Case{7, 0, 6}, Case{7, 1, 6}, Case{3, 0, 2}, Case{41, 41, 0}}) {
        EXPECT_EQ(GameManager::TemplateIndex(c.level, c.firstLevel), c.index)
            << "level " << c.level << " first " << c.firstLevel;
    }
}

TEST(GameManagerTables, WorldTexturesAndVehicleTemplates) {
    EXPECT_EQ(GameManager::WorldTextures(35)[3], "Obstucles_v05");
    EXPECT_EQ(GameManager::WorldTextures(45)[3], "Obstucles_v05");
    EXPECT_EQ(GameManager::WorldTextures(12)[0], "Path_02");
    // Level 10 still belongs to the first world and 12 to the second. Levels 0 and 51 lie outside
    // the range and give an empty list.
    EXPECT_EQ(GameManager::WorldTextures(10)[2], "ChackPoint_v01");
    EXPECT_TRUE(GameManager::WorldTextures(0).empty());
    EXPECT_TRUE(GameManager::WorldTextures(51).empty());
    EXPECT_EQ(GameManager::VehicleTemplateName(0), "1");
    EXPECT_EQ(GameManager::VehicleTemplateName(12), "13");
    // Coordinates are written with one decimal, so 1.04 becomes 1.0.
    EXPECT_EQ(GameManager::RevivePositionText(3, {1.04f, 2.5f, -4.0f}),
              "Level_3_pos_(1.0, 2.5, -4.0)");
}

// A separate suite name from GameManagerTables, since GoogleTest rejects TEST and TEST_F under one
// name.
struct GameManagerTest : LevelWorld {};

TEST_F(GameManagerTest, BuildsTheSelectedTemplateOfTheWorld) {
    templates = 4;
    firstLevel = 11;
    engine.prefs().SetInt(StaticVariables::_sSelectedLevel, 14);
    Start();
    ASSERT_NE(manager->CurrentLevelObj.Get(), nullptr);
    EXPECT_EQ(manager->CurrentLevelObj->name(), "Template3");
    EXPECT_EQ(manager->CurrentLevel.Get(),
              manager->CurrentLevelObj->GetComponent<SavePointManager>());
    EXPECT_EQ(manager->CurrentGameState, GameManager::GameState::GamePlay);
}

TEST_F(GameManagerTest, TestModeBuildsTheTestLevelWhateverIsStored) {
    templates = 4;
    firstLevel = 0;
    // The stored level 1 would build Template0, so finding Template2 (level 3, index 2) shows that
    // the test level won.
    engine.prefs().SetInt(StaticVariables::_sSelectedLevel, 1);
    testMode = true;
    testLevel = 3;
    Start();
    EXPECT_EQ(manager->CurrentLevelObj->name(), "Template2");
}

TEST_F(GameManagerTest, SpawnsTheVehicleOnTheStartPointAndTheCameraFollowsIt) {
    Start();
    GameObject* vehicle = car();
    ASSERT_NE(vehicle, nullptr);
    EXPECT_EQ(vehicle->name(), "Car");
    GameObject* start = engine.Find("PlayerPosition");
    EXPECT_LT(glm::length(vehicle->transform().position() - start->transform().position()), 0.05f);
    // The start point doubles as the first save point, which is what lets a revive work before any
    // real one is touched.
    EXPECT_EQ(savePoints().LastSavePointPos.Get(), &start->transform());
    EXPECT_EQ(engine.FindObjectOfType<FollowCamera>()->target.Get(), &vehicle->transform());
}

TEST_F(GameManagerTest, ReviveBeforeAnySavePointGoesBackToTheStart) {
    Start();
    Advance(0.5);
    body().position({3, 0.7f, 40});
    handler().OnTriggerEnter(Volume("LF_Trigger", "Untagged", {200, 0, 0}));
    ASSERT_TRUE(body().isKinematic);
    // Set by hand because failing without a save point leads to the fail page, not to the revive
    // offer.
    manager->CurrentGameState = GameManager::GameState::Revive;
    manager->Call_ResumeGameplay();
    EXPECT_EQ(manager->CurrentGameState, GameManager::GameState::GamePlay);
    EXPECT_FALSE(body().isKinematic);
    // The car had been moved to z = 40, so being back near the origin shows it was really moved,
    // not just unfrozen.
    EXPECT_LT(glm::length(car()->transform().position() - glm::vec3(0, 0.7f, 0)), 0.05f);
    EXPECT_TRUE(Active("RccCanvas"));
}

TEST_F(GameManagerTest, ResetCarNeedsAWheelOnTheGround) {
    Start();
    Advance(1.0);
    ASSERT_TRUE(manager->IsGrounded());
    auto* restart = engine.FindObjectOfType<Rampsrestart>();
    // Thirty metres down the track, with time to settle so that the wheels touch the ground again
    // before the reset.
    body().position({0, 0.7f, 30});
    Advance(0.3);
    manager->ResetCar();
    EXPECT_LT(std::abs(car()->transform().position().z), 0.05f);
    EXPECT_EQ(car()->transform().parent(), nullptr);
    EXPECT_EQ(restart->restartCount(), 1);

    // All four wheels in the air: nothing moves and nothing restarts.
    body().useGravity = false;
    body().position({0, 40, 30});
    Advance(0.1);
    ASSERT_FALSE(manager->IsGrounded());
    manager->ResetCar();
    // The height check alone would miss a restart of the ramps, so the count must also still be 1.
    EXPECT_GT(car()->transform().position().y, 30.0f);
    EXPECT_EQ(restart->restartCount(), 1);
}

TEST_F(GameManagerTest, MissingTemplateLeavesTheSceneUpWithoutALevel) {
    // Level 7 asks for index 6 while only two templates exist; the error is announced up front
    // because it is the expected outcome.
    sw::test::ExpectErrors expected({"has no template 6 for level 7"});
    templates = 2;
    engine.prefs().SetInt(StaticVariables::_sSelectedLevel, 7);
    engine.scenes().LoadScene("World01");
    Advance(0.2);
    EXPECT_EQ(manager->CurrentLevelObj.Get(), nullptr);
    EXPECT_EQ(car(), nullptr);
}

TEST_F(GameManagerTest, ReskinsTheSharedTrackMaterialsForTheWorld) {
    // The materials are created before Start so that the reskin finds them by name and changes
    // these shared instances.
    for (const auto& name : GameManager::kTrackMaterials) Material::Shared(engine, name);
    engine.prefs().SetInt(StaticVariables::_sSelectedLevel, 1);
    Start();
    EXPECT_EQ(Material::Find(engine, "Road_01Mat")->mainTexture, "Path_01");
    EXPECT_EQ(Material::Find(engine, "Base")->mainTexture, "Path_01");
    EXPECT_EQ(Material::Find(engine, "Entrance_Container_Material")->mainTexture, "Entrance_v01");
    EXPECT_EQ(Material::Find(engine, "checkPoint")->mainTexture, "ChackPoint_v01");
    EXPECT_EQ(Material::Find(engine, "Obstacles_Material")->mainTexture, "Obstucles_v01");
}

}  // namespace
}  // namespace sw::game::test
