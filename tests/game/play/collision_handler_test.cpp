/*
 * Calls the car's trigger handler directly with tagged or named volumes and checks what follows in
 * the game state, the HUD pages, the save point record and the car's body. Delayed effects are
 * bracketed by advancing to just before and just after the moment they are due. The ground ray
 * tests instead move the car or place objects under it, since the grounded flag decides how a
 * finish treats the body.
 */
#include "game/play/collision_handler.hpp"

#include "tests/game/play/level_test_world.hpp"

namespace sw::game::test {
namespace {

using State = GameManager::GameState;

struct CollisionHandlerTest : LevelWorld {
    // Volumes stand well away from the car, so only the calls made here reach it.
    Collider& Far(const std::string& name, const std::string& tag = "Untagged") {
        // Two hundred metres to the side, where the car cannot touch the volume by itself and
        // trigger the handler a second time.
        return Volume(name, tag, {200, 0, 0});
    }
};

TEST_F(CollisionHandlerTest, FailBeforeAndAfterASavePoint) {
    struct Case {
        bool savePointFirst;
        State state;
        const char* page;
        double pageDelay;
    };
    // Without a save point the fail page comes after 0.2 s; with one the player is offered a
    // revive after 1 s.
    for (const Case c : {Case{false, State::LevelFaild, "LevelFaild", 0.2},
                         Case{true, State::Revive, "Revive", 1.0}}) {
        SCOPED_TRACE(c.page);
        // Each case starts from a freshly built level, so a save point or frozen body from the
        // previous case cannot carry over.
        engine.DestroyAll();
        Start();
        Advance(0.5);
        if (c.savePointFirst) handler().OnTriggerEnter(Far("SP", "SavePoint"));
        handler().OnTriggerEnter(Far("LF_Trigger"));
        EXPECT_EQ(manager->CurrentGameState, c.state);
        EXPECT_TRUE(body().isKinematic);
        // The two checks fall 0.05 s either side of the delay: at 0.95 s and 1.05 s for the revive
        // page.
        Advance(c.pageDelay - 0.05);
        EXPECT_FALSE(Active(c.page));
        Advance(0.1);
        EXPECT_TRUE(Active(c.page));
        // A second fail volume during the offer or the fail page changes nothing.
        handler().OnTriggerEnter(Far("LF_Trigger"));
        EXPECT_EQ(manager->CurrentGameState,
                  c.page == std::string("Revive") ? State::Revive : State::LevelFaild);
    }
}

TEST_F(CollisionHandlerTest, SavePointHelpRecordsTheSavePointAndShowsTheHelpOnce) {
    Start();
    Collider& help = Far("HelpGate", "SavePointHelp");
    handler().OnTriggerEnter(help);
    EXPECT_TRUE(handler()._IsSavePointTouched);
    // Compares addresses: the record must point at this very volume's transform, not at a copy of
    // its position.
    EXPECT_EQ(savePoints().LastSavePointPos.Get(), &help.transform());
    EXPECT_TRUE(Active("SavepointHelp"));
    EXPECT_EQ(engine.prefs().GetInt(StaticVariables::_savepointHelp, 0), 1);
    EXPECT_EQ(engine.clock().timeScale(), 0.0);
    hud.handler->Hide_SavepointHelp();
    // The second gate has a different name but the same tag, so what keeps the help hidden is that
    // it was shown before, not that the volume is the same.
    handler().OnTriggerEnter(Far("HelpGate2", "SavePointHelp"));
    EXPECT_FALSE(Active("SavepointHelp"));
}

TEST_F(CollisionHandlerTest, GlassLightsUpAtASavePointAndComesBackFiveSecondsLater) {
    Start();
    Material& glass = *manager->svaepointglass;
    handler().OnTriggerEnter(Far("SP", "SavePoint"));
    EXPECT_EQ(glass.color, CollisionHandler::kSavedGlassColor);
    // Checked at 4.9 s and again at 5.1 s, on either side of the five-second return.
    Advance(4.9);
    EXPECT_EQ(glass.color, CollisionHandler::kSavedGlassColor);
    Advance(0.2);
    EXPECT_EQ(glass.color, CollisionHandler::kGlassColor);
}

TEST_F(CollisionHandlerTest, FinishCameraTriggerWhilePausedHidesTheHudButCompletesNothing) {
    Start();
    hud.handler->InGameUIAction("Pause");
    Collider& finish = Far("FinishCam", "CameraTrigger");
    // The camera and HUD part of the finish still runs during a pause. The state stays Pause and
    // no "LC" call is left pending, so the level cannot complete later on.
    handler().OnTriggerEnter(finish);
    EXPECT_FALSE(finish.gameObject().activeSelf());
    EXPECT_TRUE(CinematicCameraMovement::instance->On);
    EXPECT_FALSE(Active("OurCanvas"));
    EXPECT_FALSE(Active("RccCanvas"));
    EXPECT_EQ(manager->CurrentGameState, State::Pause);
    EXPECT_FALSE(handler().IsInvoking("LC"));
}

TEST_F(CollisionHandlerTest, FinishCameraTriggerCompletesTheLevelThreeAndAHalfSecondsLater) {
    Start();
    handler().OnTriggerEnter(Far("FinishCam", "CameraTrigger"));
    EXPECT_EQ(manager->CurrentGameState, State::LevelComplete);
    // The stamp is read after the trigger, so the checks show that the state changes at once while
    // the saved progress waits: unchanged at 3.4 s, written by 3.6 s.
    const std::string before = engine.prefs().GetString("LevelsStamp", "");
    Advance(3.4);
    EXPECT_EQ(engine.prefs().GetString("LevelsStamp", ""), before);
    Advance(0.2);
    EXPECT_EQ(engine.prefs().GetString("LevelsStamp", "").substr(0, 2), "91");
}

TEST_F(CollisionHandlerTest, GroundRaysDecideWhetherTheFinishFreezesTheCar) {
    struct Case {
        const char* name;
        glm::vec3 carAt;  // over the ground, or far off it in the air
        bool grounded;
        float postTop = 0.0f;  // when above 0, a small post's top under the front right ray only
    };
    // In the air at 10 m the ray points are at 9.75 m and reach down to 8.75 m.
    for (const Case c :
         {Case{"on the ground", {0, 0.7f, 0}, true}, Case{"all rays miss", {0, 30.0f, 0}, false},
          Case{"one ray meets a post near the end of its reach", {0, 10, 0}, true, 8.8f},
          Case{"the post stands just beyond the rays' reach", {0, 10, 0}, false, 8.7f}}) {
        SCOPED_TRACE(c.name);
        engine.DestroyAll();
        Start();
        // Without gravity the car stays at the height the case gives it while the rays are
        // evaluated.
        body().useGravity = false;
        body().position(c.carAt);
        if (c.postTop > 0.0f) {
            GameObject* post = engine.CreateObject("Post");
            // The box is 0.2 m high and placed by its centre, so the centre sits 0.1 m below the
            // wanted top.
            post->transform().position({0.6f, c.postTop - 0.1f, 1.4f});
            post->AddComponent<BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
        }
        Advance(0.1);
        EXPECT_EQ(manager->_IsGrounded, c.grounded);
        handler().OnTriggerEnter(Far("LC_Trigger"));
        // A finish on the ground freezes the body; a finish in the air leaves it moving under
        // physics.
        EXPECT_EQ(body().isKinematic, c.grounded);
    }
}

TEST_F(CollisionHandlerTest, ARayWhoseFirstHitIsATriggerDoesNotCount) {
    Start();
    body().useGravity = false;
    Advance(0.1);
    ASSERT_TRUE(manager->_IsGrounded);
    // A thin trigger slab between the car's ray points and the ground.
    GameObject* sheet = engine.CreateObject("Sheet");
    // The slab spans 0.225 m to 0.275 m in height. The ground below is still within reach, so the
    // flag drops only because the trigger is hit first.
    sheet->transform().position({0, 0.25f, 0});
    auto* box = sheet->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {10, 0.05f, 10};
    Advance(0.1);
    EXPECT_FALSE(manager->_IsGrounded);
}

TEST_F(CollisionHandlerTest, StartParticleZoneCyclesTheEffectsUntilLeft) {
    Start();
    Collider& zone = Far("Zone", "StartParticle");
    handler().OnTriggerEnter(zone);
    EXPECT_TRUE(savePoints()._StartParticleIsActive);
    EXPECT_TRUE(savePoints().IsInvoking("StopParticleOff"));
    handler().OnTriggerExit(zone);
    EXPECT_FALSE(savePoints()._StartParticleIsActive);
    // Long enough for calls already queued to run out; neither half of the on and off cycle may
    // have queued the other again.
    Advance(4.5);
    EXPECT_FALSE(savePoints().IsInvoking("StopParticleOff"));
    EXPECT_FALSE(savePoints().IsInvoking("StartParticleOn"));
}

// The marker may stand anywhere in the tag, but case matters: "Savepoint" does not contain
// "SavePoint".
TEST(CollisionHandlerMarks, TagsAreTestedWithContains) {
    EXPECT_TRUE(CollisionHandler::HasMark("SavePointHelp", "SavePoint"));
    EXPECT_TRUE(CollisionHandler::HasMark("BigCameraTrigger", "CameraTrigger"));
    EXPECT_FALSE(CollisionHandler::HasMark("Savepoint", "SavePoint"));
}

}  // namespace
}  // namespace sw::game::test
