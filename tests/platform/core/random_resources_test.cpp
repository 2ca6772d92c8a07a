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
        differs |= x != c.NextU32();
    }
    EXPECT_TRUE(differs);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        int v = a.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        seen.insert(v);
        float f = a.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_EQ(seen.size(), 3u);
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

}  // namespace
}  // namespace sw
