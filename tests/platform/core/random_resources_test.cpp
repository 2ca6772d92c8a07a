/*
 * Pins down two helpers: a seeded random generator and a store of shared resources looked up by
 * name and type. The generator is compared with twins, one on the same seed and one on another,
 * then drawn from for its bounds. The store is followed through misses, loader calls and calls to
 * ReleaseUnused, with a load counter showing whether a value came from the loader or was already
 * held.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/random.hpp"
#include "platform/core/resources.hpp"

namespace sw {
namespace {

TEST(Random, SameSeedSameSequenceAndRangesStayInBounds) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const auto x = a.NextU32();
        EXPECT_EQ(x, b.NextU32());
        // One difference in a hundred draws is enough, since two streams may agree on a single
        // value by chance.
        differs |= x != c.NextU32();
    }
    EXPECT_TRUE(differs);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        // The upper bound is left out for integers, so Range(0, 3) gives 0, 1 or 2, while the
        // float form below may return either end.
        int v = a.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        seen.insert(v);
        float f = a.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_EQ(seen.size(), 3u);
    // Equal bounds are allowed and give that bound, although the half-open range is empty.
    EXPECT_EQ(a.Range(5, 5), 5);
}

TEST(Resources, ByNameAndTypeWithALoaderForMissingNames) {
    Resources res;
    res.Add<std::string>("greeting", std::make_shared<std::string>("hi"));
    EXPECT_EQ(*res.Get<std::string>("greeting"), "hi");
    EXPECT_EQ(res.Get<int>("greeting"), nullptr) << "names are per type";
    int loads = 0;
    res.SetLoader<int>([&](const std::string& name) -> std::shared_ptr<int> {
        ++loads;
        return name == "seven" ? std::make_shared<int>(7) : nullptr;
    });
    EXPECT_EQ(*res.Get<int>("seven"), 7);
    EXPECT_EQ(*res.Get<int>("seven"), 7);
    EXPECT_EQ(loads, 1) << "a loaded resource is kept";
    EXPECT_EQ(res.Get<int>("eight"), nullptr);
}

// A resource handed in ahead of its use (read and checked before the game starts) must
// survive the releases of the scene changes before it, yet not be kept for ever.
TEST(Resources, OneHandedInAheadOfUseWaitsForItsFirstUseThenGoesLikeALoadedOne) {
    Resources res;
    int loads = 0;
    res.SetLoader<int>([&](const std::string&) {
        ++loads;
        return std::make_shared<int>(0);
    });
    res.AddLoaded<int>("level", std::make_shared<int>(7));
    res.ReleaseUnused();
    ASSERT_TRUE(res.Has<int>("level")) << "released before its first use";
    {
        const std::shared_ptr<int> held = res.Get<int>("level");
        EXPECT_EQ(*held, 7);
        res.ReleaseUnused();
        EXPECT_TRUE(res.Has<int>("level")) << "released while held";
    }
    // The inner block has ended, so the test's own pointer no longer keeps the resource in use.
    res.ReleaseUnused();
    EXPECT_FALSE(res.Has<int>("level")) << "kept after its use";
    EXPECT_EQ(loads, 0);
}

}  // namespace
}  // namespace sw
