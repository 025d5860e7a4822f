// The game's own sin, cos, tan, atan2, acos, exp, log and pow agree with the C library to
// within a few units in the last place of a double (so the float results the game uses are
// the C library's almost always), over the ranges the game meets and at the edges; and the
// rotations made from them match glm's.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/GameMath.h"

namespace m = engine::math;

namespace {
// Within n units in the last place of the larger of the two, or both tiny.
::testing::AssertionResult close(double got, double want, double ulps = 4) {
  double scale = std::max({std::fabs(got), std::fabs(want), 1e-300});
  if (std::fabs(got - want) <= ulps * scale * 2.220446049250313e-16 ||
      std::fabs(got - want) < 1e-300) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << got << " against " << want;
}
}  // namespace

TEST(GameMath, AgreesWithTheCLibraryToTheLastBitsOfADouble) {
  for (int i = -20000; i <= 20000; ++i) {
    const double x = i * 0.00173;  // -34.6 .. 34.6, about eleven turns
    ASSERT_TRUE(close(m::sin(x), std::sin(x), 8)) << "sin " << x;
    ASSERT_TRUE(close(m::cos(x), std::cos(x), 8)) << "cos " << x;
    ASSERT_TRUE(close(m::exp(x), std::exp(x))) << "exp " << x;
    const double y = i * 0.01 + 0.003;
    ASSERT_TRUE(close(m::atan2(y, x), std::atan2(y, x))) << "atan2 " << y << ", " << x;
    ASSERT_TRUE(close(m::atan2(x, -y), std::atan2(x, -y))) << "atan2 " << x << ", " << -y;
    if (x > 0) {
      ASSERT_TRUE(close(m::log(x), std::log(x))) << "log " << x;
    }
  }
  for (int i = 0; i <= 2000; ++i) {
    const double c = -1.0 + i * 0.001;
    ASSERT_TRUE(close(m::acos(c), std::acos(c), 16)) << "acos " << c;
    const double base = i * 0.0005;  // the smoothing's 1 - rate
    ASSERT_TRUE(close(m::pow(base, 0.7 + i * 0.01), std::pow(base, 0.7 + i * 0.01), 64))
        << "pow " << base;
  }
}

TEST(GameMath, EdgesAsTheCLibraryHasThem) {
  EXPECT_EQ(m::atan2(0.0, 0.0), 0.0);
  EXPECT_EQ(m::atan2(0.0, -0.0), std::atan2(0.0, -0.0));
  EXPECT_EQ(m::atan2(-0.0, -1.0), std::atan2(-0.0, -1.0));
  EXPECT_EQ(m::atan2(1.0, 0.0), std::atan2(1.0, 0.0));
  EXPECT_TRUE(std::isnan(m::sin(INFINITY)));
  EXPECT_TRUE(std::isnan(m::acos(1.5)));
  EXPECT_EQ(m::pow(2.0, 0.0), 1.0);
  EXPECT_EQ(m::pow(0.0, 3.0), 0.0);
  EXPECT_DOUBLE_EQ(m::pow(-2.0, 3.0), -8.0);
  EXPECT_TRUE(std::isnan(m::pow(-2.0, 0.5)));
  EXPECT_EQ(m::exp(-1000.0), 0.0);
  EXPECT_TRUE(std::isinf(m::exp(1000.0)));
  EXPECT_EQ(m::sin(0.0f), 0.0f);
  EXPECT_EQ(m::cos(0.0f), 1.0f);
  // Angles far past any turn a game makes (a scene's rotation of 3e38 degrees) stay sines.
  for (double x : {1e7, -3.3e6, 5.2e36, -1.7e308}) {
    EXPECT_LE(std::fabs(m::sin(x)), 1.0) << x;
    EXPECT_LE(std::fabs(m::cos(x)), 1.0) << x;
    EXPECT_TRUE(std::isfinite(m::tan(x))) << x;
  }
  EXPECT_TRUE(close(m::sin(1.5e6), std::sin(1.5e6), 1 << 20));
}

TEST(GameMath, RotationsMatchGlms) {
  auto near = [](glm::quat a, glm::quat b) { return std::fabs(glm::dot(a, b)) > 1.0f - 1e-6f; };
  const glm::vec3 axis = glm::normalize(glm::vec3(0.3f, 1.0f, -0.2f));
  for (float a : {-7.0f, -3.14159f, -0.5f, 0.0f, 0.001f, 1.0f, 2.5f, 6.2f}) {
    EXPECT_TRUE(near(m::angleAxis(a, axis), glm::angleAxis(a, axis))) << a;
    const glm::vec3 e(a, a * 0.5f, -a * 0.25f);
    EXPECT_TRUE(near(m::fromEuler(e), glm::quat(e))) << a;
    const glm::quat from = glm::angleAxis(0.2f, axis), to = glm::quat(e);
    for (float t : {0.0f, 0.3f, 1.0f}) {
      EXPECT_TRUE(near(m::slerp(from, to, t), glm::slerp(from, to, t))) << a << " " << t;
    }
  }
  // Two rotations a hair apart blend without dividing by the sine of nothing.
  const glm::quat q = glm::angleAxis(1.0f, axis);
  EXPECT_TRUE(near(m::slerp(q, q, 0.5f), q));
  EXPECT_TRUE(near(m::slerp(q, -q, 0.5f), q));
}
