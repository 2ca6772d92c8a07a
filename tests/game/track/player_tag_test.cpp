/*
 * Checks for each track piece which vehicle tags make it react. Every entry in Pieces has an arm
 * function that builds the piece in a level world, leaves it in a state where it has not reacted,
 * and supplies two closures: one that brings the vehicle to the piece and one that tells whether
 * it reacted. The table test runs each entry with each tag in a freshly started level and compares
 * the outcome with the entry's kind of tag test. A last test covers the lookup of the rigidbody a
 * collider belongs to.
 */
#include "game/track/player_tag.hpp"

#include <functional>
#include <string>
#include <vector>

#include "game/track/ai_car_move_horizontally.hpp"
#include "game/track/ai_handler.hpp"
#include "game/track/animationsenabletriggers.hpp"
#include "game/track/concrete_handler.hpp"
#include "game/track/cube_move_to.hpp"
#include "game/track/cube_trigger_action.hpp"
#include "game/track/door_open_animation.hpp"
#include "game/track/heli_copter_movement.hpp"
#include "game/track/move_heli_copter.hpp"
#include "game/track/movement_animation.hpp"
#include "game/track/object_rotate_to.hpp"
#include "game/track/obstacle_trigger.hpp"
#include "game/track/ramp_enter.hpp"
#include "game/track/roller_drums_trigger.hpp"
#include "game/track/roller_trigger.hpp"
#include "game/track/slide_ramp_enter.hpp"
#include "game/track/slide_ramp_exit.hpp"
#include "game/track/wind_turbine.hpp"
#include "platform/tween/tween_engine.hpp"
#include "tests/game/play/level_test_world.hpp"

namespace sw::game::test {
namespace {

// How a piece judges the tag: Equals wants exactly Player, Contains accepts it as part of a longer
// tag such as AIPlayer2, None ignores the tag.
enum class TagTest { Equals, Contains, None };

// One track piece: `arm` builds it away from the track and returns what it does when the
// vehicle's collider meets it; `reacted` tells whether it did.
struct Piece {
    const char* name;
    TagTest test;
    // The bool function is an output: arm fills it with a closure over the objects it has just
    // built, so it is valid only until the level is next destroyed.
    std::function<std::function<void(Collider&)>(LevelWorld&, std::function<bool()>&)> arm;
};

// The distance keeps the vehicle from meeting the piece by itself, so only the direct call can
// cause a reaction.
GameObject* Made(LevelWorld& w, const std::string& name) {
    GameObject* o = w.engine.CreateObject(name);
    o->transform().position({300, 50, 300});
    return o;
}

template <class T>
T* Piece_(LevelWorld& w, const std::string& name) {
    return Made(w, name)->AddComponent<T>();
}

// A disabled movement animation on `object` (with a kinematic body, as on a ramp).
MovementAnimation* Mover(GameObject& object) {
    // Batched so that the mover is already disabled when the batch ends and the new components
    // come to life; otherwise it could start moving at once.
    Engine::Batch batch(object.engine());
    object.AddComponent<Rigidbody>()->isKinematic = true;
    auto* m = object.AddComponent<MovementAnimation>();
    m->enabled(false);
    return m;
}

// Calls the hook directly, without physics, so the result depends on the piece's own logic and not
// on an overlap.
std::function<void(Collider&)> Enter(Component* c) {
    return [c](Collider& other) { c->OnTriggerEnter(other); };
}
std::function<void(Collider&)> Leave(Component* c) {
    return [c](Collider& other) { c->OnTriggerExit(other); };
}

const std::vector<Piece>& Pieces() {
    // Built once and shared by all runs, so the entries keep no state of their own: the world they
    // work on comes in through w.
    static const std::vector<Piece> pieces = {
        {"RampEnter enter", TagTest::Equals,
         [](LevelWorld& w, std::function<bool()>& reacted) {
             auto* ramp = Piece_<RampEnter>(w, "Ramp");
             MovementAnimation* m = Mover(ramp->gameObject());
             reacted = [&w, ramp, m] {
                 // Both effects are required: the car rides as a child of the ramp and the ramp's
                 // own mover runs.
                 return w.car()->transform().parent() == &ramp->transform() && m->enabled();
             };
             return Enter(ramp);
         }},
        {"RampEnter leave", TagTest::Equals,
         [](LevelWorld& w, std::function<bool()>& reacted) {
             auto* ramp = Piece_<RampEnter>(w, "Ramp");
             MovementAnimation* m = Mover(ramp->gameObject());
             // Leaving is tested from the state that entering produces: mover on, car attached.
             m->enabled(true);
             w.car()->transform().SetParent(&ramp->transform());
             reacted = [&w, m] { return !w.car()->transform().parent() && !m->enabled(); };
             return Leave(ramp);
         }},
        {"SlideRampEnter enter", TagTest::Equals,
         [](LevelWorld& w, std::function<bool()>& reacted) {
             auto* slide = Piece_<SlideRampEnter>(w, "Slide");
             MovementAnimation* m = Mover(slide->gameObject());
             reacted = [&w, slide, m] {
                 return w.car()->transform().parent() == &slide->transform() && m->enabled();
             };
             return Enter(slide);
         }},
        {"SlideRampExit leave", TagTest::Equals,
         [](LevelWorld& w, std::function<bool()>& reacted) {
             auto* exit = Piece_<SlideRampExit>(w, "SlideEnd");
             MovementAnimation* m = Mover(exit->gameObject());
             // The exit piece ends the ride, so the car is first attached to it by hand with its
             // mover running.
             m->enabled(true);
             w.car()->transform().SetParent(&exit->transform());
             reacted = [&w, m] { return !w.car()->transform().parent() && !m->enabled(); };
             return Leave(exit);
         }},
        {"RollerTrigger enter", TagTest::Equals,
         [](LevelWorld& w, std::function<bool()>& reacted) {
             auto* roller = Piece_<RollerTrigger>(w, "Roller");
             // The roller must also have taken hold of the car's own rigidbody, not just switched
             // on.
             reacted = [&w, roller] { return roller->on && roller->rb.Get() == &w.body(); };
             return Enter(roller);
         }},
        {"RollerTrigger leave", TagTest::Equals,
         [](LevelWorld& w, std::function<bool()>& reacted) {
             auto* roller = Piece_<RollerTrigger>(w, "Roller");
             roller->on = true;
             reacted = [roller] { return !roller->on; };
             return Leave(roller);
         }},
        {"RollerDrumsTrigger", TagTest::Equals,
         [](LevelWorld& w, std::function<bool()>& reacted) {
             auto* drums = Piece_<RollerDrumsTrigger>(w, "Drums");
             // Two drums, so that releasing only the first would fail the check.
             for (int i = 0; i < 2; ++i) {
                 auto* body = Made(w, "Drum")->AddComponent<Rigidbody>();
                 body->isKinematic = true;
                 drums->drums.emplace_back(body);
             }
             reacted = [drums] {
                 return !drums->drums[0]->isKinematic && !drums->drums[1]->isKinematic;
             };
             return Enter(drums);
         }},
        {"ConcreteHandler", TagTest::None,
         [](LevelWorld& w, std::function<bool()>& reacted) {
             GameObject* block = Made(w, "Concrete");
             auto* body = block->AddComponent<Rigidbody>();
             body->isKinematic = true;
             body->useGravity = false;
             // The handler sits on a child, while the body it frees is on the parent block.
             auto* handler = w.engine.CreateObject("Under", &block->transform())
                                 ->AddComponent<ConcreteHandler>();
             reacted = [body] { return !body->isKinematic && body->useGravity; };
             return Enter(handler);
         }},
        {"CubeTriggerAction", TagTest::Equals,
         [](LevelWorld& w, std::function<bool()>& reacted) {
             auto* action = Piece_<CubeTriggerAction>(w, "CubeTrigger");
             GameObject* cube = Made(w, "Cube");
             // The cube and Shown both start switched off, so that activation counts as a
             // reaction.
             cube->SetActive(false);
             action->TargetScript = Ref<CubeMoveTo>(cube->AddComponent<CubeMoveTo>());
             GameObject* shown = Made(w, "Shown");
             shown->SetActive(false);
             action->SetActiveTarget = Ref<GameObject>(shown);
             auto* rotator = Piece_<ObjectRotateTo>(w, "Rotator");
             action->TargetRotScript = Ref<ObjectRotateTo>(rotator);
             // Checked with no frame in between, so each tween is still registered: one on the
             // cube, one on the rotator.
             reacted = [&w, cube, shown, rotator] {
                 auto& tweens = TweenEngine::For(w.engine);
                 return cube->activeSelf() && shown->activeSelf() &&
                        tweens.TweensOn(*cube).size() == 1 &&
                        tweens.TweensOn(rotator->gameObject()).size() == 1;
             };
             return Enter(action);
         }},
        {"DoorOpenAnimation", TagTest::None,
         [](LevelWorld& w, std::function<bool()>& reacted) {
             auto* door = Piece_<DoorOpenAnimation>(w, "Door");
             GameObject* left = Made(w, "Left");
             GameObject* right = Made(w, "Right");
             door->LeftDoor = Ref<GameObject>(left);
             door->RightDoor = Ref<GameObject>(right);
             // A started tween on each door is enough here; the swing itself needs frames, and
             // none run before the check.
             reacted = [&w, left, right] {
                 auto& tweens = TweenEngine::For(w.engine);
                 return tweens.TweensOn(*left).size() == 1 && tweens.TweensOn(*right).size() == 1;
             };
             return Enter(door);
         }},
        {"animationsenabletriggers", TagTest::Equals,
         [](LevelWorld& w, std::function<bool()>& reacted) {
             auto* trigger = Piece_<animationsenabletriggers>(w, "Enabler");
             // The mover is on a child, so the trigger has to look below itself for it.
             MovementAnimation* m =
                 Mover(*w.engine.CreateObject("Platform", &trigger->transform()));
             reacted = [m] { return m->enabled(); };
             return Enter(trigger);
         }},
        {"ObstacleTrigger enter", TagTest::Equals,
         [](LevelWorld& w, std::function<bool()>& reacted) {
             auto* zone = Piece_<ObstacleTrigger>(w, "Zone");
             // Forced to the opposite value first, so the flag can only become true through the
             // call.
             w.manager->underObstacle = false;
             reacted = [&w] { return w.manager->underObstacle; };
             return Enter(zone);
         }},
        {"ObstacleTrigger leave", TagTest::Equals,
         [](LevelWorld& w, std::function<bool()>& reacted) {
             auto* zone = Piece_<ObstacleTrigger>(w, "Zone");
             // Starts as if under an obstacle, so a tag the trigger rejects must leave this true.
             w.manager->underObstacle = true;
             reacted = [&w] { return !w.manager->underObstacle; };
             return Leave(zone);
         }},
        {"AICarMoveHorizontally", TagTest::Contains,
         [](LevelWorld& w, std::function<bool()>& reacted) {
             auto* traffic = Piece_<AICarMoveHorizontally>(w, "Traffic");
             reacted = [traffic] { return traffic->_IsMove; };
             return Enter(traffic);
         }},
        {"AIHandler", TagTest::None,
         [](LevelWorld& w, std::function<bool()>& reacted) {
             auto* handler = Piece_<AIHandler>(w, "Reveal");
             GameObject* hidden = Made(w, "Hidden");
             hidden->SetActive(false);
             handler->AIObject = Ref<GameObject>(hidden);
             reacted = [hidden] { return hidden->activeSelf(); };
             return Enter(handler);
         }},
        {"HeliCopterMovement", TagTest::Contains,
         [](LevelWorld& w, std::function<bool()>& reacted) {
             auto* heli = Piece_<MoveHeliCopter>(w, "Helicopter");
             auto* trigger = Piece_<HeliCopterMovement>(w, "HeliTrigger");
             // Nothing links the trigger to the helicopter here, so the trigger must find it in
             // the scene by itself.
             reacted = [heli] { return heli->_IsMoveHeli; };
             return Enter(trigger);
         }},
        {"WindTurbine", TagTest::Equals,
         [](LevelWorld& w, std::function<bool()>& reacted) {
             // Behind the car, its rear four metres away, blowing along the road.
             GameObject* o = w.engine.CreateObject("Turbine");
             o->transform().position(w.car()->transform().position() - glm::vec3(0, 0, 6));
             auto* turbine = o->AddComponent<WindTurbine>();
             reacted = [&w, turbine] { return turbine->rb.Get() == &w.body(); };
             // The collider goes unused: the turbine looks for a vehicle while a frame runs, so
             // one frame of double length takes the place of the trigger call.
             return [&w](Collider&) { w.engine.Frame(LevelWorld::kFrame * 2); };
         }},
    };
    return pieces;
}

struct PlayerTagTest : LevelWorld {};

TEST_F(PlayerTagTest, EachPieceAnswersTheTagsItsTestAccepts) {
    struct Tag {
        const char* tag;
        bool equals;
        bool contains;
    };
    // PlayerGhost and AIPlayer2 have Player inside a longer tag, which separates Contains from
    // Equals; player in lower case shows that the match is case-sensitive.
    for (const Tag tag :
         {Tag{"Player", true, true}, Tag{"PlayerGhost", false, true}, Tag{"AIPlayer2", false, true},
          Tag{"player", false, false}, Tag{"Untagged", false, false}}) {
        for (const Piece& piece : Pieces()) {
            SCOPED_TRACE(std::string(piece.name) + " with tag " + tag.tag);
            // A fresh level for each pair, so that parents, flags and tweens from the last piece
            // cannot carry over.
            engine.DestroyAll();
            Start();
            Advance(0.3);  // settled on the ground, the level's start hooks done
            // Changed only after the level has started, so the start hooks see the car's usual tag
            // and the piece meets the one under test.
            car()->tag(tag.tag);
            std::function<bool()> reacted;
            std::function<void(Collider&)> act = piece.arm(*this, reacted);
            // Without this, a piece that began in its reacted state would pass every case that
            // expects a reaction.
            ASSERT_FALSE(reacted()) << "reacted before the vehicle came";
            act(*car()->GetComponent<Collider>());
            const bool expected = piece.test == TagTest::None     ? true
                                  : piece.test == TagTest::Equals ? tag.equals
                                                                  : tag.contains;
            EXPECT_EQ(reacted(), expected);
        }
    }
}

TEST(PlayerTag, BodyIsTheNearestOneUpTheTree) {
    Engine engine;
    GameObject* car = engine.CreateObject("Car");
    auto* body = car->AddComponent<Rigidbody>();
    // The collider sits on a child without a body, so the lookup has to climb to the car.
    GameObject* bumper = engine.CreateObject("Bumper", &car->transform());
    auto* collider = bumper->AddComponent<BoxCollider>();
    EXPECT_EQ(PlayerTag::BodyOf(*collider), body);
    // No body on the object or above it gives null.
    GameObject* loose = engine.CreateObject("Loose");
    EXPECT_EQ(PlayerTag::BodyOf(*loose->AddComponent<BoxCollider>()), nullptr);
}

}  // namespace
}  // namespace sw::game::test
