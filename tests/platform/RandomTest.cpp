// The one random source: seeded runs repeat, integer draws never reach the upper end, float
// draws cover both ends.
#include <gtest/gtest.h>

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
