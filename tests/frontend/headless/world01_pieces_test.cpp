// World01's levels played by the autopilot, watching the track pieces as they run: a
// level can be completed while a piece quietly does nothing (a gap jumped instead of
// bridged, a door driven through), so each run checks that its pieces did their work.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <string>

#include "game/bot/play_session.hpp"
#include "game/scenes/catch_ground.hpp"
#include "game/track/wind_turbine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/transform.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/animator.hpp"
#include "tests/support/watched_play.hpp"

namespace sw::game {
namespace {

/// What the run looks at in the built level: every frame, and once when the run is over.
struct Watch {
    using EveryFrame = std::function<void(Transform& level, Transform& car)>;
    using AtEnd = std::function<void(Transform& level)>;
    // The end callback defaults to an empty function, so a test that needs only the per-frame look
    // can pass a single lambda in braces.
    Watch(EveryFrame frame, AtEnd end = {}) : everyFrame(std::move(frame)), atEnd(std::move(end)) {}
    EveryFrame everyFrame;
    AtEnd atEnd;
};

/// Plays `level` to its end with the autopilot while `watch` looks on.
PlaySession::Outcome Play(int level, const Watch& watch) {
    return sw::test::PlayWatched(level, 120.0, watch.everyFrame, watch.atEnd);
}

// Throws instead of returning null, so callers use the reference unchecked and a renamed piece is
// reported by its path. Slashes in the path step down into children, as in Doors/LeftDoor.
Transform& Piece(Transform& level, const std::string& path) {
    Transform* found = level.Find(path);
    if (!found) throw std::runtime_error("the level has no " + path);
    return *found;
}

// Samples the level on every frame and judges most of it after the run. Only the gate check sits
// inside the callback, because it compares the car and the doors at the same moment.
TEST(World01Pieces, FirstFlightOpensItsDoorsInTimeBlowsTheCarAndMakesTheFansDance) {
    float doorAngle = 0.0f;
    // -1 means the doors have not been seen open. The first frame past 139 degrees stores the
    // car's z, and a run where they never open fails the check for a positive value.
    float carZAtOpen = -1.0f;
    std::map<std::string, int> dances;
    bool blown = false;
    const auto outcome =
        Play(1, {[&](Transform& level, Transform& car) {
                 // Latched, so one frame with the body set is enough even if it is cleared again
                 // later.
                 if (Piece(level, "WindTurbine").gameObject().GetComponent<WindTurbine>()->rb)
                     blown = true;
                 Transform& doors = Piece(level, "Doors");
                 // The absolute value makes the direction of the swing irrelevant.
                 const float angle = std::abs(Piece(level, "Doors/LeftDoor").localEulerAngles().y);
                 if (angle > 139.0f && carZAtOpen < 0.0f) carZAtOpen = car.position().z;
                 doorAngle = std::max(doorAngle, angle);
                 // The car is never level with the gate while it is still opening.
                 if (std::abs(car.position().z - doors.position().z) < 3.0f) {
                     EXPECT_GT(angle, 139.0f);
                 }
                 for (Transform* child : level.children()) {
                     // Searching backwards from position 0 can match only at the start, so this is
                     // a prefix test that also accepts numbered names.
                     if (child->gameObject().name().rfind("CheerGirl", 0) != 0) continue;
                     auto* animator = child->gameObject().GetComponent<Animator>();
                     // A fan enters the map only once its animator is enabled, and later frames
                     // overwrite its value. The map's size therefore counts the fans that came on,
                     // and each value is the last dance state read.
                     if (animator && animator->enabled())
                         dances[child->gameObject().name()] = animator->GetInteger("DanceState");
                 }
             }});
    EXPECT_EQ(outcome, PlaySession::Outcome::Complete);
    EXPECT_NEAR(doorAngle, 140.0f, 0.5f);
    EXPECT_GT(carZAtOpen, 0.0f);
    EXPECT_TRUE(blown) << "the turbine's wind reaches the car on its way past";
    ASSERT_EQ(dances.size(), 6u) << "every fan dances once the finish camera cheers";
    for (const auto& [name, dance] : dances) EXPECT_GE(dance, 1) << name;
}

// Heights are compared with those of the first frame, so the test holds no absolute positions of
// its own. The falls are tracked while the level runs; whether the debris has come to rest is
// looked at once, at the end.
TEST(World01Pieces, CanyonHopDropsItsDrumsAndBlockAndKeepsTheTrafficMoving) {
    float lowestDrum = 1e9f, lowestBlock = 1e9f, startDrum = 0.0f, startBlock = 0.0f;
    float patrolTravel = 0.0f;
    glm::vec3 lastPatrol{0.0f};
    bool first = true;
    // After the finish the fallen debris lies still on the level's floor, asleep.
    std::vector<std::string> restless;
    const auto outcome =
        Play(2, {[&](Transform& level, Transform&) {
                     const float drum = Piece(level, "Drum").position().y;
                     const float block = Piece(level, "Concrete").position().y;
                     const glm::vec3 patrol = Piece(level, "PatrolCar").position();
                     if (first) {
                         startDrum = drum;
                         startBlock = block;
                         lastPatrol = patrol;
                         first = false;
                     }
                     lowestDrum = std::min(lowestDrum, drum);
                     lowestBlock = std::min(lowestBlock, block);
                     // Adds up the step of each frame, because a car doing laps keeps returning to
                     // where it began and its distance from the start would stay small. The first
                     // frame adds nothing, as the last position was just set to the current one.
                     patrolTravel += glm::length(patrol - lastPatrol);
                     lastPatrol = patrol;
                 },
                 [&](Transform& level) {
                     // Debris must end between 2 m and 5 m above the catch ground's origin. With
                     // that origin at y = -20, the accepted heights run from -18 to -15.
                     const float floor = Piece(level, kCatchGroundName).position().y + 2.0f;
                     for (const char* name : {"Drum", "Drum_1", "Drum_2", "Drum_3", "Concrete"}) {
                         Transform& t = Piece(level, name);
                         auto* rb = t.gameObject().GetComponent<Rigidbody>();
                         const float y = t.position().y;
                         // Being awake, too low or too high each puts the piece on the list with
                         // its height, so a failure shows which one and where.
                         if (!rb->IsSleeping() || y < floor || y > floor + 3.0f)
                             restless.push_back(name + (" y=" + std::to_string(y)));
                     }
                 }});
    EXPECT_EQ(outcome, PlaySession::Outcome::Complete);
    EXPECT_TRUE(restless.empty()) << ::testing::PrintToString(restless);
    EXPECT_LT(lowestDrum, startDrum - 5.0f) << "the drums fall once the car reaches them";
    EXPECT_LT(lowestBlock, startBlock - 5.0f) << "the concrete block drops behind the car";
    EXPECT_GT(patrolTravel, 100.0f) << "the patrol laps its lot at 10 m/s";
}

// Each mover is measured by its greatest distance from where it stood on the first frame, so one
// that turns back later still keeps its best reading.
TEST(World01Pieces, LongRampRevealsTheRacerAndWakesTheHelicopter) {
    bool racerShown = false;
    float racerTravel = 0.0f;
    glm::vec3 racerStart{0.0f}, heliStart{0.0f}, planeStart{0.0f};
    float heliTravel = 0.0f, planeTravel = 0.0f;
    bool first = true;
    const auto outcome =
        Play(3, {[&](Transform& level, Transform&) {
                 Transform& racer = Piece(level, "Racer");
                 Transform& heli = Piece(level, "HeliCopter");
                 Transform& plane = Piece(level, "Plane");
                 if (first) {
                     racerStart = racer.position();
                     heliStart = heli.position();
                     planeStart = plane.position();
                     first = false;
                 }
                 planeTravel = std::max(planeTravel, glm::length(plane.position() - planeStart));
                 // Activity is latched separately from travel: the position is read whether or not
                 // the racer is active, so movement alone would not prove it was shown.
                 if (racer.gameObject().activeSelf()) racerShown = true;
                 racerTravel = std::max(racerTravel, glm::length(racer.position() - racerStart));
                 heliTravel = std::max(heliTravel, glm::length(heli.position() - heliStart));
             }});
    EXPECT_EQ(outcome, PlaySession::Outcome::Complete);
    EXPECT_TRUE(racerShown);
    EXPECT_GT(racerTravel, 30.0f);
    EXPECT_GT(heliTravel, 10.0f);
    EXPECT_GT(planeTravel, 150.0f) << "the plane flies its first legs";
}

// Rides and movements happen in passing, so they are gathered on every frame. The block, the arrow
// and the drawbridge are judged by the state they are left in, which is read once at the end.
TEST(World01Pieces, MovingPartsCarriesTheCarAndClosesEveryGap) {
    bool rodeBridge = false, rodeDeck = false;
    float bridgeMoved = 0.0f, deckTilt = 0.0f;
    glm::vec3 bridgeStart{0.0f};
    bool first = true, blockRose = false, arrowShown = false;
    // The pitch starts at -1, outside the half degree allowed below, so the check fails if the end
    // callback never runs.
    float drawbridgePitch = -1.0f, liftStart = 0.0f, liftRise = 0.0f;
    const auto outcome =
        Play(4, {[&](Transform& built, Transform& car) {
                     Transform& bridge = Piece(built, "SlidingBridge");
                     const float lift = Piece(built, "LiftTrigger/Lift").position().y;
                     if (first) {
                         bridgeStart = bridge.position();
                         liftStart = lift;
                         first = false;
                     }
                     liftRise = std::max(liftRise, lift - liftStart);
                     // Signed travel along z only: a bridge sliding the other way would leave this
                     // at 0.
                     bridgeMoved = std::max(bridgeMoved, bridge.position().z - bridgeStart.z);
                     // The car is made a child of the ride zone while it is carried, so its parent
                     // shows the ride. Latched, because the car leaves again.
                     if (car.parent() == &Piece(built, "SlidingBridge/RideZone")) rodeBridge = true;
                     if (car.parent() == &Piece(built, "TiltDeck/TiltEnter")) rodeDeck = true;
                     const glm::vec3 up = Piece(built, "TiltDeck").up();
                     // The y of a unit up vector is the cosine of its lean from vertical, so
                     // 0.9976 is about 4 degrees. Rounding can push it just above 1, where acos
                     // gives NaN, hence the min.
                     deckTilt = std::max(deckTilt, glm::degrees(std::acos(std::min(1.0f, up.y))));
                 },
                 [&](Transform& built) {
                     blockRose = Piece(built, "RisingBlock").gameObject().activeSelf();
                     arrowShown = Piece(built, "GoArrow").gameObject().activeSelf();
                     drawbridgePitch = Piece(built, "Drawbridge").localEulerAngles().x;
                 }});
    EXPECT_EQ(outcome, PlaySession::Outcome::Complete);
    EXPECT_TRUE(rodeBridge) << "the car crosses the first gap on the sliding bridge";
    EXPECT_NEAR(bridgeMoved, 12.0f, 0.05f);
    EXPECT_TRUE(rodeDeck);
    // The two bounds together require a deck that visibly leans yet never reaches 5.5 degrees on
    // any frame.
    EXPECT_GT(deckTilt, 2.0f);
    EXPECT_LT(deckTilt, 5.5f);
    EXPECT_GT(liftRise, 3.0f) << "the lift set off when the car came by";
    EXPECT_TRUE(arrowShown);
    EXPECT_TRUE(blockRose) << "the block rose into its gap";
    EXPECT_NEAR(drawbridgePitch, 0.0f, 0.5f) << "the drawbridge lies flat";
}

}  // namespace
}  // namespace sw::game
