// Gaps in the road that a moving piece closes: finishing a level does not prove the piece
// did its work (a short gap can be jumped at speed), so these runs watch the car over each
// gap and check the piece was there to carry it. One level of each world that has such gaps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <glm/glm.hpp>
#include <map>
#include <string>

#include "game/bot/play_session.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/transform.hpp"
#include "tests/support/watched_play.hpp"

namespace sw::game {
namespace {

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// The first level of `world` whose file has a piece of each kind named, or 0.
int LevelWithGaps(int world) {
    for (int i = 1; i <= 10; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "/data/levels/world%02d/level%02d.json", world, i);
        std::ifstream in(std::string(STUNTWAY_SOURCE_DIR) + name);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        const bool any = text.find("\"SlidingBridge") != std::string::npos ||
                         text.find("\"RisingBlock") != std::string::npos ||
                         text.find("\"Drawbridge") != std::string::npos;
        if (any) return 10 * (world - 1) + i;
    }
    return 0;
}

struct GapWatch {
    int crossings = 0;  ///< frames with the car over a gap
    std::map<std::string, std::string> faults;
    std::map<std::string, bool> ridden;  ///< sliding bridges the car rode
};

// Looks at every gap piece of the built level with the car where it is now.
void Look(Transform& level, Transform& car, GapWatch& watch) {
    const glm::vec3 c = car.position();
    for (Transform* piece : level.children()) {
        const std::string& name = piece->gameObject().name();
        const glm::vec3 forward = piece->forward();
        const glm::vec3 right = piece->right();
        if (StartsWith(name, "SlidingBridge")) {
            if (watch.ridden.count(name) == 0) watch.ridden[name] = false;
            if (car.parent() == piece->Find("RideZone")) watch.ridden[name] = true;
        } else if (StartsWith(name, "RisingBlock")) {
            // Over the gap: the block must have risen to the road under the car.
            const glm::vec3 d = c - piece->position();
            const bool inactive = !piece->gameObject().activeSelf();
            const float lateral = std::abs(glm::dot(d, right)),
                        along = std::abs(glm::dot(d, forward));
            // Hidden blocks wait 6 m under their gap; a block in place is level with the road.
            const bool over = lateral < 4.0f && along < 2.5f && d.y > 0.0f && d.y < 9.0f;
            if (over) {
                ++watch.crossings;
                if (inactive || d.y > 2.5f)
                    watch.faults[name] = "the car crossed the gap before the block rose";
            }
        } else if (StartsWith(name, "Drawbridge")) {
            const glm::vec3 d = c - piece->position();
            const float along = glm::dot(d, glm::normalize(glm::vec3(forward.x, 0, forward.z)));
            const bool over =
                std::abs(glm::dot(d, right)) < 4.0f && along > 1.0f && along < 7.0f && d.y < 4.0f;
            if (over) {
                ++watch.crossings;
                if (piece->up().y < 0.98f)
                    watch.faults[name] = "the car crossed before the leaf was down";
            }
        }
    }
}

TEST(LevelGaps, EachWorldsGapPiecesCarryTheCarAcross) {
    for (int world = 1; world <= 5; ++world) {
        const int level = LevelWithGaps(world);
        if (level == 0) continue;
        SCOPED_TRACE("level " + std::to_string(level));
        GapWatch watch;
        const PlaySession::Outcome outcome = sw::test::PlayWatched(
            level, 150.0, [&](Transform& built, Transform& car) { Look(built, car, watch); });
        EXPECT_EQ(outcome, PlaySession::Outcome::Complete);
        for (const auto& [piece, fault] : watch.faults) ADD_FAILURE() << piece << ": " << fault;
        for (const auto& [piece, rode] : watch.ridden)
            EXPECT_TRUE(rode) << piece << " never carried the car";
        EXPECT_GT(watch.crossings + static_cast<int>(watch.ridden.size()), 0)
            << "no gap piece was met";
    }
}

}  // namespace
}  // namespace sw::game
