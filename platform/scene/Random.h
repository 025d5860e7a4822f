#pragma once
// The game's one random source. Seeded once (fixed in tests and in `sanguo sim`) so that a
// run can be repeated exactly, in the native build and in the browser alike.
//
// The engine is std::mt19937, whose output the C++ standard fixes bit for bit. Its
// distributions are not fixed (each standard library maps the bits its own way), so the
// mapping from raw bits to ranges is our own: integers by Lemire's multiply-and-reject,
// floats from the bits' fraction of 2^32.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static void seed(uint32_t s) {
    engine().seed(s);
    seed_ = s;
    draws_ = 0;
  }
  /// Where the source stands: its seed and the draws taken since. Each standard library
  /// writes the engine's state in its own text, but any of them replays the same draws.
  struct State {
    uint32_t seed = 1;
    uint64_t draws = 0;
  };
  static State state() { return {seed_, draws_}; }
  /// Takes the source to that state: a recorded session resumed at a later scene load.
  static void restore(State s) {
    seed(s.seed);
    engine().discard(s.draws);
    draws_ = s.draws;
  }
  /// An integer from lo to hi, hi excluded; lo when the range is empty.
  static int range(int lo, int hi) {
    if (hi <= lo) return lo;
    auto span = static_cast<uint32_t>(static_cast<int64_t>(hi) - lo);
    return static_cast<int>(static_cast<int64_t>(lo) + below(span));
  }
  /// A float from lo to hi, both ends included.
  static float range(float lo, float hi) {
    if (hi <= lo) return lo;
    // The bits round to a float (IEEE round-to-nearest on every target), so the top values
    // reach 2^32 and the fraction covers 1 as well as 0.
    float u = static_cast<float>(bits()) / 4294967296.0f;
    float f = lo + (hi - lo) * u;
    return f < lo ? lo : (f > hi ? hi : f);
  }
  /// A float from 0 to 1, both included.
  static float value() { return range(0.0f, 1.0f); }

 private:
  static inline uint32_t seed_ = 1;
  static inline uint64_t draws_ = 0;
  static std::mt19937& engine() {
    static std::mt19937 e(1);
    return e;
  }
  static uint32_t bits() {
    ++draws_;
    return static_cast<uint32_t>(engine()());
  }
  /// Uniform in [0, span) for span > 0: the high word of bits x span, redrawing the few
  /// low words that would make some results more likely than others.
  static uint32_t below(uint32_t span) {
    uint64_t m = uint64_t{bits()} * span;
    auto low = static_cast<uint32_t>(m);
    if (low < span) {
      uint32_t threshold = (0u - span) % span;
      while (low < threshold) {
        m = uint64_t{bits()} * span;
        low = static_cast<uint32_t>(m);
      }
    }
    return static_cast<uint32_t>(m >> 32);
  }
};

}  // namespace engine
