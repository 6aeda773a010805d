// Random: reproducible for a seed, integer draws include both ends.
#include <gtest/gtest.h>

#include <set>

#include "engine/platform/Random.h"

namespace {

// Seeds the shared generator and checks its draws: equal seeds repeat the same run of integers and
// a real, integers fill a closed range, and reals lie in [0, 1).
TEST(RandomTest, SameSeedSameSequence) {
    auto* rng = eng::Random::getInstance();
    rng->seed(1234);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(rng->randomInt(0, 1000));
    float r1 = rng->randomReal();
    rng->seed(1234);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(rng->randomInt(0, 1000), first[i]);
    EXPECT_EQ(rng->randomReal(), r1);
}

TEST(RandomTest, IntegerDrawsCoverBothEndsAndNothingElse) {
    auto* rng = eng::Random::getInstance();
    rng->seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(rng->randomInt(1, 3));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(rng->randomInt(5, 5), 5);
    for (int i = 0; i < 100; ++i) {
        // The bounds may come in either order: (8, -8) draws from -8 to 8.
        int v = rng->randomInt(8, -8);
        EXPECT_GE(v, -8);
        EXPECT_LE(v, 8);
    }
}

TEST(RandomTest, RealDrawsStayBelowOne) {
    auto* rng = eng::Random::getInstance();
    rng->seed(99);
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 100000; ++i) {
        float r = rng->randomReal();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        lo = std::min(lo, r);
        hi = std::max(hi, r);
    }
    // Of 100,000 even draws about 1,000 fall into each outer hundredth, so missing one means the
    // range is not filled.
    EXPECT_LT(lo, 0.01f);
    EXPECT_GT(hi, 0.99f);
}

}  // namespace
