/*
 * Writes the header field by field, then the samples, into one byte vector. Every number goes
 * through put, so the byte order doesn't depend on the host.
 */
#include "Wav.h"

#include <cstring>

namespace sfxgen {
namespace {

void put(std::vector<std::uint8_t>& out, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The array type admits four letters plus the terminator, which is not written.
void tag(std::vector<std::uint8_t>& out, const char (&fourCc)[5]) {
  out.insert(out.end(), fourCc, fourCc + 4);
}

}  // namespace

std::vector<std::uint8_t> encodeWav(const std::vector<std::int16_t>& samples, int sampleRate) {
  constexpr std::uint32_t CHANNELS = 1;
  constexpr std::uint32_t BITS = 16;
  constexpr std::uint32_t BLOCK = CHANNELS * BITS / 8;
  const auto dataSize = static_cast<std::uint32_t>(samples.size() * BLOCK);
  const auto rate = static_cast<std::uint32_t>(sampleRate);

  std::vector<std::uint8_t> out;
  out.reserve(WAV_HEADER_SIZE + dataSize);
  tag(out, "RIFF");
  // The RIFF size leaves out its own 8 leading bytes: 44 - 8 = 36.
  put(out, 36 + dataSize, 4);
  tag(out, "WAVE");
  tag(out, "fmt ");
  put(out, 16, 4);  // size of the PCM format block
  put(out, 1, 2);   // PCM
  put(out, CHANNELS, 2);
  put(out, rate, 4);
  put(out, rate * BLOCK, 4);
  put(out, BLOCK, 2);
  put(out, BITS, 2);
  tag(out, "data");
  put(out, dataSize, 4);
  // Negative samples keep their two's complement bits: -2 becomes 0xFFFE, written as FE FF.
  for (std::int16_t s : samples) put(out, static_cast<std::uint16_t>(s), 2);
  return out;
}

}  // namespace sfxgen
