#pragma once
// RIFF WAVE clips as OpenAL takes them: 16-bit samples, one or two channels. Both OpenAL
// implementations (OpenAL Soft and the browser's) take 16-bit PCM everywhere, so every
// other sample format is converted here once, when the clip is first loaded.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct PcmClip {
  int channels = 0;
  int sampleRate = 0;
  std::vector<std::int16_t> samples;  ///< interleaved frames

  [[nodiscard]] std::size_t frames() const {
    return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
  }
};

/// Decodes 8-, 16-, 24- or 32-bit integer PCM and 32-bit float WAVE data (plain or
/// extensible headers). A broken or unsupported file gives none and says why in `error`.
[[nodiscard]] std::optional<PcmClip> decodeWav(std::string_view bytes,
                                               std::string* error = nullptr);

}  // namespace engine
