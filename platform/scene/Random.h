#pragma once
// The game's one random source. Seeded once (fixed in tests and in `sanguo sim`) so that a
// run can be repeated exactly.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static void seed(uint32_t s) { engine().seed(s); }
  /// An integer from lo to hi, hi excluded; lo when the range is empty.
  static int range(int lo, int hi) {
    if (hi <= lo) return lo;
    return std::uniform_int_distribution<int>(lo, hi - 1)(engine());
  }
  /// A float from lo to hi, both ends included.
  static float range(float lo, float hi) {
    if (hi <= lo) return lo;
    float u = static_cast<float>(engine()() - std::mt19937::min()) /
              static_cast<float>(std::mt19937::max() - std::mt19937::min());
    return lo + (hi - lo) * u;
  }
  /// A float from 0 to 1, both included.
  static float value() { return range(0.0f, 1.0f); }

 private:
  static std::mt19937& engine() {
    static std::mt19937 e(1);
    return e;
  }
};

}  // namespace engine
