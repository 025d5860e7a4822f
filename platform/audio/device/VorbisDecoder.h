#pragma once
// Ogg Vorbis clips, the form the game's sounds ship in, decoded once to the 16-bit samples
// OpenAL takes. The decoder is plain C compiled with the game, so the desktop and the
// browser read the same files the same way.
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio/device/WavDecoder.h"

namespace engine {

/// A broken, truncated or empty stream gives none and says why in `error`.
[[nodiscard]] std::optional<PcmClip> decodeVorbis(std::string_view bytes,
                                                  std::string* error = nullptr);

/// A clip of either shipped kind, told apart by its first bytes ("OggS" or "RIFF").
[[nodiscard]] std::optional<PcmClip> decodeClip(std::string_view bytes,
                                                std::string* error = nullptr);

}  // namespace engine
