/*
 * Checks that engine::Random repeats its sequence for the same seed and keeps its numbers in
 * range.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.h"

TEST(Random, SameSeedSameSequenceAndRangesInclusive) {
    engine::Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        auto x = a.next();
        EXPECT_EQ(x, b.next());
        differs |= x != c.next();
    }
    EXPECT_TRUE(differs);

    std::set<long long> seen;
    for (int i = 0; i < 2000; ++i) {
        long long v = a.range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LE(v, 7);
        seen.insert(v);
        double u = a.unit();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
    }
    // With 2000 draws from five values, missing one is practically impossible, so both 3 and 7
    // must be reachable.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(a.range(5, 5), 5);
    // Bounds given the wrong way round still give a number between them.
    long long swapped = a.range(9, 2);
    EXPECT_TRUE(swapped >= 2 && swapped <= 9);
}
