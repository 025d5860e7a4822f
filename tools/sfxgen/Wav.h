#pragma once
// RIFF WAVE files: 16-bit PCM, one channel.
#include <cstdint>
#include <vector>

namespace sfxgen {

inline constexpr std::size_t WAV_HEADER_SIZE = 44;

/// The complete file: the canonical 44-byte header, then the samples little-endian.
[[nodiscard]] std::vector<std::uint8_t> encodeWav(const std::vector<std::int16_t>& samples,
                                                  int sampleRate);

}  // namespace sfxgen
