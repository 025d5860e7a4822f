#pragma once
// Whether two values of plain numbers are the same bit for bit: a NaN is the same as itself
// and -0 differs from 0, so equal bits give equal results. Kept values (world transforms,
// collider shapes) are checked against what they came from this way.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine {

template <class T>
[[nodiscard]] bool sameBits(const T& a, const T& b) {
  static_assert(sizeof(T) % sizeof(std::uint32_t) == 0);
  constexpr std::size_t N = sizeof(T) / sizeof(std::uint32_t);
  std::uint32_t x[N], y[N];
  std::memcpy(x, &a, sizeof(T));
  std::memcpy(y, &b, sizeof(T));
  std::uint32_t diff = 0;
  for (std::size_t i = 0; i < N; ++i) diff |= x[i] ^ y[i];
  return diff == 0;
}

/// The bits of a value as another type of the same size (the web's standard library has no
/// std::bit_cast yet).
template <class To, class From>
[[nodiscard]] To bitsOf(const From& from) {
  static_assert(sizeof(To) == sizeof(From));
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

}  // namespace engine
