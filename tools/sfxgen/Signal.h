#pragma once
// Mono float signals at the tool's one sample rate, and the ways clips are put together.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sfxgen {

inline constexpr int SAMPLE_RATE = 22050;
inline constexpr double TWO_PI = 6.283185307179586;

/// Samples in [-1, 1] before a clip is normalised; voices may sum past that.
using Signal = std::vector<float>;

[[nodiscard]] std::size_t samplesFor(double seconds);
[[nodiscard]] inline double timeOf(std::size_t sample) {
  return static_cast<double>(sample) / SAMPLE_RATE;
}

/// Adds `src` times `gain` into `dst` from sample `offset` on, growing `dst` as needed.
void mixAt(Signal& dst, const Signal& src, std::size_t offset, float gain = 1);
/// Adds `src` into a loop of fixed length: what runs past the end comes in again at the
/// start, so a note ringing over the seam continues where the loop restarts.
void mixWrapped(Signal& loop, const Signal& src, std::size_t offset, float gain = 1);

/// Scales to `peak` of full scale and converts to 16-bit samples. A silent signal stays 0.
[[nodiscard]] std::vector<std::int16_t> toPcm(const Signal& signal, float peak);

/// The nearest frequency with a whole number of cycles in `loopSamples`, so a tone that
/// runs through a loop meets itself at the seam.
[[nodiscard]] double loopFrequency(double hz, std::size_t loopSamples);

}  // namespace sfxgen
