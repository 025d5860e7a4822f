#include "platform/scene/GameMath.h"

#include <cmath>
#include <limits>

namespace engine::math {
namespace {

constexpr double PI = 3.14159265358979311600e+00;
constexpr double PI_2 = 1.57079632679489655800e+00;
// pi/2 split so that k * PIO2_HI is exact for the k a game meets (|k| < 2^20).
constexpr double PIO2_HI = 1.57079632673412561417e+00;
constexpr double PIO2_LO = 6.07710050650619224932e-11;
constexpr double LN2_HI = 6.93147180369123816490e-01;
constexpr double LN2_LO = 1.90821492927058770002e-10;
constexpr double NAN_VALUE = std::numeric_limits<double>::quiet_NaN();

// The Taylor series about 0 of sin and cos, good to well under an ulp on [-pi/4, pi/4].
double sinKernel(double r) {
  const double r2 = r * r;
  double p = 1.0 / 19 / 18;
  for (int n = 17; n >= 3; n -= 2) p = (1.0 - r2 * p) / (n * (n - 1));
  return r - r * r2 * p;
}

double cosKernel(double r) {
  const double r2 = r * r;
  double p = 1.0 / 20 / 19;
  for (int n = 18; n >= 2; n -= 2) p = (1.0 - r2 * p) / (n * (n - 1));
  return 1.0 - r2 * p;
}

// x = k * pi/2 + r with |r| <= pi/4; the quadrant k mod 4.
double reduce(double x, int& quadrant) {
  // Past the split's exact range a float's angle keeps no phase worth the name: fmod (exact
  // in every C library) brings it into one turn of the double pi, so the result stays finite
  // and the same in every build.
  if (std::abs(x) > PIO2_HI * 0x1p20) x = std::fmod(x, 2.0 * PI);
  const double k = std::nearbyint(x * (2.0 / PI));
  quadrant = static_cast<int>(static_cast<long long>(k) & 3);
  return (x - k * PIO2_HI) - k * PIO2_LO;
}

// atan on [0, 1]: two halvings of the angle bring it under tan(pi/16), where the series is
// short.
double atanUnit(double x) {
  double t = x;
  for (int i = 0; i < 2; ++i) t = t / (1.0 + std::sqrt(1.0 + t * t));
  const double t2 = t * t;
  double p = 1.0 / 29;
  for (int n = 27; n >= 1; n -= 2) p = 1.0 / n - t2 * p;
  return 4.0 * t * p;
}

double atan(double x) {
  if (std::isnan(x)) return x;
  const bool negative = x < 0;
  const double a = negative ? -x : x;
  double r = a <= 1.0 ? atanUnit(a) : PI_2 - atanUnit(1.0 / a);
  return negative ? -r : r;
}

}  // namespace

double sin(double x) {
  if (!std::isfinite(x)) return NAN_VALUE;
  int q = 0;
  const double r = reduce(x, q);
  switch (q) {
    case 0:
      return sinKernel(r);
    case 1:
      return cosKernel(r);
    case 2:
      return -sinKernel(r);
    default:
      return -cosKernel(r);
  }
}

double cos(double x) {
  if (!std::isfinite(x)) return NAN_VALUE;
  int q = 0;
  const double r = reduce(x, q);
  switch (q) {
    case 0:
      return cosKernel(r);
    case 1:
      return -sinKernel(r);
    case 2:
      return -cosKernel(r);
    default:
      return sinKernel(r);
  }
}

double tan(double x) {
  return sin(x) / cos(x);
}

double atan2(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return NAN_VALUE;
  if (x == 0.0) {
    if (y == 0.0) return std::signbit(x) ? (std::signbit(y) ? -PI : PI) : y;
    return y > 0 ? PI_2 : -PI_2;
  }
  const double a = atan(y / x);
  if (x > 0) return a;
  return std::signbit(y) ? a - PI : a + PI;
}

double acos(double x) {
  if (!(x >= -1.0 && x <= 1.0)) return NAN_VALUE;
  return atan2(std::sqrt((1.0 - x) * (1.0 + x)), x);
}

double exp(double x) {
  if (std::isnan(x)) return x;
  if (x > 709.78) return std::numeric_limits<double>::infinity();
  if (x < -745.2) return 0.0;
  const double k = std::nearbyint(x / (LN2_HI + LN2_LO));
  const double r = (x - k * LN2_HI) - k * LN2_LO;
  // |r| <= ln2 / 2: the series to r^17 is well under an ulp.
  double p = 1.0;
  for (int n = 17; n >= 1; --n) p = 1.0 + r * p / n;
  return std::ldexp(p, static_cast<int>(k));
}

double log(double x) {
  if (std::isnan(x) || x < 0) return NAN_VALUE;
  if (x == 0) return -std::numeric_limits<double>::infinity();
  if (std::isinf(x)) return x;
  int e = 0;
  double m = std::frexp(x, &e);  // [0.5, 1)
  if (m < 0.70710678118654752440) {
    m *= 2.0;
    --e;
  }
  // log m = 2 atanh s, s = (m - 1) / (m + 1), |s| < 0.172.
  const double s = (m - 1.0) / (m + 1.0);
  const double s2 = s * s;
  double p = 1.0 / 23;
  for (int n = 21; n >= 1; n -= 2) p = 1.0 / n + s2 * p;
  return e * LN2_HI + (2.0 * s * p + e * LN2_LO);
}

double pow(double x, double y) {
  if (y == 0.0) return 1.0;
  if (std::isnan(x) || std::isnan(y)) return NAN_VALUE;
  if (x == 0.0) return y > 0 ? 0.0 : std::numeric_limits<double>::infinity();
  if (x < 0) {
    if (std::nearbyint(y) != y) return NAN_VALUE;
    const double r = exp(y * log(-x));
    return std::fmod(std::fabs(y), 2.0) == 1.0 ? -r : r;
  }
  return exp(y * log(x));
}

glm::quat angleAxis(float radians, const glm::vec3& axis) {
  const float half = radians * 0.5f;
  const float s = sin(half);
  return glm::quat(cos(half), axis.x * s, axis.y * s, axis.z * s);
}

glm::quat fromEuler(const glm::vec3& radians) {
  const glm::vec3 h = radians * 0.5f;
  const glm::vec3 c(cos(h.x), cos(h.y), cos(h.z));
  const glm::vec3 s(sin(h.x), sin(h.y), sin(h.z));
  return glm::quat(c.x * c.y * c.z + s.x * s.y * s.z, s.x * c.y * c.z - c.x * s.y * s.z,
                   c.x * s.y * c.z + s.x * c.y * s.z, c.x * c.y * s.z - s.x * s.y * c.z);
}

glm::quat slerp(const glm::quat& a, const glm::quat& b, float t) {
  glm::quat z = b;
  float cosTheta = glm::dot(a, b);
  if (cosTheta < 0.0f) {
    z = -b;
    cosTheta = -cosTheta;
  }
  // Nearly the same rotation: sin(angle) would divide by almost nothing.
  if (cosTheta > 1.0f - std::numeric_limits<float>::epsilon()) {
    return glm::quat(glm::mix(a.w, z.w, t), glm::mix(a.x, z.x, t), glm::mix(a.y, z.y, t),
                     glm::mix(a.z, z.z, t));
  }
  const double angle = acos(double{cosTheta});
  const auto wa = static_cast<float>(sin((1.0 - t) * angle));
  const auto wb = static_cast<float>(sin(t * angle));
  const auto inv = static_cast<float>(1.0 / sin(angle));
  return (a * wa + z * wb) * inv;
}

}  // namespace engine::math
