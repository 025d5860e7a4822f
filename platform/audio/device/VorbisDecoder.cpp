/*
 * Turns a clip's bytes into 16-bit samples, choosing the decoder by the first four bytes: "OggS"
 * takes the Vorbis path, anything else goes to decodeWav. The Vorbis path is built in two ways: on
 * the desktop stb_vorbis decodes the whole stream in one call, while in the browser every stream
 * is refused with a reason.
 */
#include "platform/audio/device/VorbisDecoder.h"

#include <climits>
#include <cstdlib>
#include <memory>

// The decoder's code lives here and nowhere else. The clips arrive as bytes in memory, and
// nothing streams, so the file and push interfaces stay out.
#ifndef __EMSCRIPTEN__
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

std::optional<PcmClip> decodeVorbis(std::string_view, std::string* error) {
  if (error) *error = "Ogg Vorbis is decoded by the page, and this clip came without it";
  return std::nullopt;
}

#else

std::optional<PcmClip> decodeVorbis(std::string_view bytes, std::string* error) {
  auto fail = [&](const char* why) -> std::optional<PcmClip> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (bytes.empty()) return fail("empty file");
  // The decoder takes the length as an int, so a larger size would not survive the cast below.
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return fail("file too large");
  int channels = 0;
  int rate = 0;
  short* raw = nullptr;
  const int frames =
      stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                               static_cast<int>(bytes.size()), &channels, &rate, &raw);
  // The decoder allocates the samples with malloc. Owning them before the checks frees them on
  // every return below.
  const std::unique_ptr<short, decltype(&std::free)> owned(raw, &std::free);
  if (frames < 0 || !raw) return fail("not a readable Ogg Vorbis stream");
  if (channels < 1 || channels > 2) return fail("only mono and stereo clips are played");
  if (frames == 0) return fail("the stream holds no samples");
  PcmClip clip;
  clip.channels = channels;
  clip.sampleRate = rate;
  // A frame holds one sample per channel, so 1000 stereo frames copy 2000 shorts.
  clip.samples.assign(raw,
                      raw + static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
  return clip;
}

#endif

std::optional<PcmClip> decodeClip(std::string_view bytes, std::string* error) {
  if (bytes.starts_with("OggS")) return decodeVorbis(bytes, error);
  return decodeWav(bytes, error);
}

}  // namespace engine
