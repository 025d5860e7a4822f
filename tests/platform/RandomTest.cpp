// The one random source: seeded runs repeat, integer draws never reach the upper end, float
// draws cover both ends.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/scene/Random.h"

using engine::Random;

TEST(RandomTest, SameSeedGivesTheSameDraws) {
  auto draws = [] {
    Random::seed(42);
    std::vector<float> v;
    for (int i = 0; i < 20; ++i)
      v.push_back(Random::range(1.0f, 3.0f) + float(Random::range(0, 2)));
    return v;
  };
  EXPECT_EQ(draws(), draws());
}

TEST(RandomTest, IntegerDrawsExcludeTheUpperEndAndEmptyRangesGiveTheLowerEnd) {
  Random::seed(7);
  bool sawZero = false, sawOne = false;
  for (int i = 0; i < 1000; ++i) {
    int v = Random::range(0, 2);
    ASSERT_TRUE(v == 0 || v == 1) << v;
    sawZero |= v == 0;
    sawOne |= v == 1;
  }
  EXPECT_TRUE(sawZero && sawOne);
  EXPECT_EQ(Random::range(5, 5), 5);
  EXPECT_EQ(Random::range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, FloatDrawsStayWithinBothEnds) {
  Random::seed(3);
  for (int i = 0; i < 10000; ++i) {
    float v = Random::range(1.0f, 3.0f);
    ASSERT_GE(v, 1.0f);
    ASSERT_LE(v, 3.0f);
  }
}

// The draws of a seed are pinned: the browser build must give these very values, so no
// standard-library distribution (each library maps the engine's bits its own way) may creep
// into the mapping.
TEST(RandomTest, ASeedGivesTheseDrawsOnEveryBuild) {
  Random::seed(42);
  std::vector<int> coins, percents, around;
  for (int i = 0; i < 8; ++i) coins.push_back(Random::range(0, 2));
  for (int i = 0; i < 4; ++i) percents.push_back(Random::range(0, 100));
  for (int i = 0; i < 4; ++i) around.push_back(Random::range(-5, 5));
  EXPECT_EQ(coins, (std::vector<int>{0, 1, 1, 0, 1, 1, 1, 1}));
  EXPECT_EQ(percents, (std::vector<int>{15, 44, 15, 9}));
  EXPECT_EQ(around, (std::vector<int>{-5, -1, 3, -2}));
  std::vector<float> spreads;
  for (int i = 0; i < 4; ++i) spreads.push_back(Random::range(1.0f, 3.0f));
  EXPECT_EQ(spreads, (std::vector<float>{2.20222998f, 1.2857337f, 2.41614532f, 2.30177689f}));
  EXPECT_EQ(Random::range(INT32_MIN, INT32_MAX), -2059073900);
}
