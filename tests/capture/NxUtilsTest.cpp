/*
 * Checks the two random helpers by statistics over seeded draws: one picks an entry of a list, the
 * other fills a vector with distinct values from a half-open range. Both tests seed the generator
 * first, so the counts repeat from run to run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <stdexcept>
#include <vector>

#include "capture/NxUtils.h"
#include "platform/core/Random.h"

namespace {

TEST(NxUtilsRandomTest, GetRandomDrawsEveryEntryByItsShare) {
    platform::Random::InitState(5);
    const std::array<std::int32_t, 4> list{7, 2, 2, 9};
    std::map<int, int> seen;
    // Of 4000 draws over four entries, about 1000 should be 7, 2000 should be 2 and 1000 should be
    // 9.
    for (int i = 0; i < 4000; ++i) ++seen[NxUtils::GetRandom(list)];
    ASSERT_EQ(seen.size(), 3u);
    // 2 is listed twice: about twice as often as either of the others.
    EXPECT_NEAR(double(seen[2]) / seen[7], 2.0, 0.3);
    EXPECT_NEAR(double(seen[9]) / seen[7], 1.0, 0.2);
    EXPECT_THROW(NxUtils::GetRandom(std::span<const std::int32_t>{}), std::invalid_argument);
}

TEST(NxUtilsRandomTest, GetRandomsGivesDistinctValuesInDrawOrder) {
    platform::Random::InitState(6);
    std::set<std::vector<std::int32_t>> orders;
    for (int i = 0; i < 200; ++i) {
        std::vector<std::int32_t> v = NxUtils::GetRandoms(3, 10, 13);
        orders.insert(v);
        std::sort(v.begin(), v.end());
        ASSERT_EQ(v, (std::vector<std::int32_t>{10, 11, 12}));
    }
    // Three values have 3! = 6 orders, and 200 draws leave almost no chance of missing one.
    EXPECT_EQ(orders.size(), 6u) << "every order of the three values occurs";
    std::set<std::int32_t> single;
    for (int i = 0; i < 100; ++i) single.insert(NxUtils::GetRandoms(1, 4, 6)[0]);
    EXPECT_EQ(single, (std::set<std::int32_t>{4, 5}));
    EXPECT_TRUE(NxUtils::GetRandoms(0, 4, 4).empty());
    // More distinct values than the range holds would never finish drawing.
    EXPECT_THROW(NxUtils::GetRandoms(3, 4, 6), std::invalid_argument);
}

}  // namespace
