#pragma once
// Ogg Vorbis clips, the form the game's sounds ship in, decoded once to the 16-bit samples
// OpenAL takes. The desktop decodes them with a plain C decoder compiled with the game. The
// browser has a decoder of its own: the page decodes each clip as it fetches it and hands
// the game 16-bit WAV (LateClipFetch), so the web module ships no decoder, a fiftieth of its
// download.
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio/device/WavDecoder.h"

namespace engine {

/// A broken, truncated or empty stream gives none and says why in `error`. In the web build
/// every stream gives none: the page decodes them.
[[nodiscard]] std::optional<PcmClip> decodeVorbis(std::string_view bytes,
                                                  std::string* error = nullptr);

/// A clip of either shipped kind, told apart by its first bytes ("OggS" or "RIFF").
[[nodiscard]] std::optional<PcmClip> decodeClip(std::string_view bytes,
                                                std::string* error = nullptr);

}  // namespace engine
