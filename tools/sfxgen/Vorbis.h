#pragma once
// Ogg Vorbis files of one channel, the form the clips ship in: a tenth of the bytes of the
// same samples as WAVE, which is most of what a phone downloads before the first frame.
#include <cstdint>
#include <string>
#include <vector>

namespace sfxgen {

/// Encoder quality: -0.1 (smallest) .. 1.0 (best); 0.3 keeps the synthesised timbres clean.
inline constexpr float VORBIS_QUALITY = 0.3f;

/// The complete file, or empty with the reason in `error`. The stream's last granule
/// position is the sample count, so a decoder gives back exactly `samples.size()` samples
/// and a loop stays the length it was rendered at.
[[nodiscard]] std::vector<std::uint8_t> encodeVorbis(const std::vector<std::int16_t>& samples,
                                                     int sampleRate, float quality,
                                                     std::string* error = nullptr);

}  // namespace sfxgen
