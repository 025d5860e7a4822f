#pragma once
// White noise from a fixed seed: the same seed gives the same clip on every machine, which
// the standard library's distributions do not promise.
#include <cstdint>

namespace sfxgen {

class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  /// Next sample, uniform in [-1, 1].
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }

 private:
  std::uint32_t state_;
};

}  // namespace sfxgen
