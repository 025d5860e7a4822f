/*
 * Converts between seconds and samples, sums voices into growing or fixed-length buffers, and
 * turns the finished sum into PCM.
 */
#include "Signal.h"

#include <algorithm>
#include <cmath>

namespace sfxgen {

std::size_t samplesFor(double seconds) {
  return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * SAMPLE_RATE));
}

void mixAt(Signal& dst, const Signal& src, std::size_t offset, float gain) {
  // Growing fills any gap before the offset with silence; a source that already fits leaves the
  // length alone.
  if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
  for (std::size_t i = 0; i < src.size(); ++i) dst[offset + i] += src[i] * gain;
}

void mixWrapped(Signal& loop, const Signal& src, std::size_t offset, float gain) {
  if (loop.empty()) return;
  for (std::size_t i = 0; i < src.size(); ++i) loop[(offset + i) % loop.size()] += src[i] * gain;
}

std::vector<std::int16_t> toPcm(const Signal& signal, float peak) {
  float loudest = 0;
  for (float s : signal) loudest = std::max(loudest, std::abs(s));
  const float scale = loudest > 0 ? peak / loudest : 0.0f;
  std::vector<std::int16_t> pcm(signal.size());
  for (std::size_t i = 0; i < signal.size(); ++i) {
    const float s = std::clamp(signal[i] * scale, -1.0f, 1.0f);
    // Scaling by 32767 rather than 32768 keeps +1.0 inside the 16-bit range.
    pcm[i] = static_cast<std::int16_t>(std::lround(s * 32767.0f));
  }
  return pcm;
}

double loopFrequency(double hz, std::size_t loopSamples) {
  const double seconds = timeOf(loopSamples);
  // At least one cycle, so a low tone never rounds to 0 Hz. For example, 97.999 Hz over 21.333 s
  // is 2090.6 cycles, which becomes 2091, or 98.016 Hz.
  return std::max(1.0, std::round(hz * seconds)) / seconds;
}

}  // namespace sfxgen
