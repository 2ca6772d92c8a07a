/*
 * Checks the replay file format by encoding a filled Replay, reading it back and comparing the
 * fields, with the controls compared by their bits. Sample supplies the same content to the round
 * trip, the size test and the damaged copies. Decode works on bytes and Load on a path; both
 * report refusal as a ReplayError whose text starts with the name they were given, followed by the
 * reason.
 */
#include "game/bot/replay.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include <sys/stat.h>

#include "tests/support/temp_dir.hpp"

namespace sw::game {
namespace {

Replay Sample() {
    Replay r;
    r.level = 3;
    r.vehicle = 2;
    r.autopilot = true;
    r.build = "0.1.0-abc";
    r.data = "0123456789abcdef";
    r.frameSeconds = 1.0 / 60.0;
    r.startMillis = 1766620800123;
    // Covers an integer, a float and a string. The string holds a zero byte, so its length of 3 is
    // passed explicitly; otherwise it would end after the "a".
    r.prefs = {{"Coins", PrefValue{std::int32_t{-7}}},
               {"Volume", PrefValue{0.1f}},
               {"Name", PrefValue{std::string("a\0b", 3)}}};
    // Values that only survive if the exact bits are kept, and steps that repeat.
    const float tiny = std::numeric_limits<float>::denorm_min();
    // The second and third steps differ only in the handbrake, and so do the fourth and fifth,
    // while -0.0f and the smallest denormal would be lost by a rounding or text format.
    r.steps = {{},
               {1.0f, 0.0f, -0.0f, false},
               {1.0f, 0.0f, -0.0f, true},
               {0.35f, 0.2f, tiny, true},
               {0.35f, 0.2f, tiny, false},
               {-1.0f, 1.0f, 0.999999f, false}};
    // Two presses share frame 12, so their order within a frame has to survive as well.
    r.presses = {{12, "Canvas/Help/Help_Continue"}, {12, "Canvas/Pause"}, {400, "Canvas/Resume"}};
    r.result = "result level=3 outcome=complete time=29.53 coins=22 balance=522";
    r.hash = "f7666cae6cfffc03";
    return r;
}

// Compares bit patterns because == holds 0.0f and -0.0f equal and would miss a lost sign.
bool SameBits(const VehicleControls& a, const VehicleControls& b) {
    return std::bit_cast<std::uint32_t>(a.throttle) == std::bit_cast<std::uint32_t>(b.throttle) &&
           std::bit_cast<std::uint32_t>(a.brake) == std::bit_cast<std::uint32_t>(b.brake) &&
           std::bit_cast<std::uint32_t>(a.steer) == std::bit_cast<std::uint32_t>(b.steer) &&
           a.handbrake == b.handbrake;
}

TEST(Replay, SavedAndLoadedItGivesBackEveryFieldBitForBit) {
    test::TempDir dir;
    const std::string file = (dir.path() / "run.swr").string();
    const Replay in = Sample();
    in.Save(file);
    const Replay out = Replay::Load(file);
    EXPECT_EQ(out.level, in.level);
    EXPECT_EQ(out.vehicle, in.vehicle);
    EXPECT_EQ(out.autopilot, in.autopilot);
    EXPECT_EQ(out.build, in.build);
    EXPECT_EQ(out.data, in.data);
    EXPECT_EQ(out.frameSeconds, in.frameSeconds);
    EXPECT_EQ(out.startMillis, in.startMillis);
    EXPECT_EQ(out.prefs, in.prefs);
    // Stops the test on a length mismatch, since the loop below indexes both lists with the same
    // i.
    ASSERT_EQ(out.steps.size(), in.steps.size());
    for (std::size_t i = 0; i < in.steps.size(); ++i)
        EXPECT_TRUE(SameBits(out.steps[i], in.steps[i])) << "step " << i;
    EXPECT_EQ(out.presses, in.presses);
    EXPECT_EQ(out.result, in.result);
    EXPECT_EQ(out.hash, in.hash);
}

TEST(Replay, AStepThatChangesNothingCostsOneByte) {
    Replay a = Sample(), b = Sample();
    // Both lists repeat one step and differ only in length, so the difference in size is the price
    // of the last, unchanged step.
    a.steps.assign(3000, {0.5f, 0.0f, 0.25f, false});
    b.steps.assign(3001, {0.5f, 0.0f, 0.25f, false});
    EXPECT_EQ(b.Encode().size() - a.Encode().size(), 1u);
}

TEST(Replay, DamagedOrForeignFilesAreRefusedWithTheReason) {
    const std::string good = Sample().Encode();
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    std::string flipped = good;
    // Flips a single bit in the middle of the file.
    flipped[good.size() / 2] ^= 0x10;
    std::string otherVersion = good;
    // The byte at index 4 carries the format version. The expected reason is the version and not
    // the checksum, although this edit does not update the checksum either, so the version has to
    // be checked first.
    otherVersion[4] = 2;
    const Case cases[] = {
        {"not a replay", "{\"level\": 3}", "not a Stuntway replay"},
        {"empty", "", "not a Stuntway replay"},
        {"one byte changed", flipped, "checksum: does not match"},
        {"cut short", good.substr(0, good.size() - 20), "checksum"},
        {"another format", otherVersion, "format version: 2 (this build reads 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Replay::Decode(c.bytes, "run.swr");
            ADD_FAILURE() << "accepted";
        } catch (const ReplayError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
            // Searching backwards from position 0 can only match at the very start, so this tests
            // for a prefix.
            EXPECT_EQ(std::string(e.what()).rfind("run.swr: ", 0), 0u) << e.what();
        }
    }
}

// A path handed over as a replay may name something that is not a file: each is refused
// at once, naming the path and the reason, where a plain open would wait on the FIFO.
TEST(Replay, ALoadOfSomethingThatIsNotAReplayFileIsRefusedWithoutWaiting) {
    sw::test::TempDir dir;
    const std::string fifo = (dir.path() / "pipe.swr").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Besides the FIFO, a folder holds no bytes to read as a file, and /dev/zero never reaches an
    // end, so reading it whole would not finish.
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {{"/nonexistent/run.swr", "cannot open"},
                 {fifo, "a FIFO"},
                 {dir.path().string(), "a folder"},
                 {"/dev/zero", "a device"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            Replay::Load(c.path);
            ADD_FAILURE() << "accepted";
        } catch (const ReplayError& e) {
            const std::string what = e.what();
            EXPECT_EQ(what.rfind(c.path + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(c.reason), std::string::npos) << what;
        }
    }
}

}  // namespace
}  // namespace sw::game
