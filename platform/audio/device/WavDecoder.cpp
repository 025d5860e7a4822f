/*
 * Decodes a RIFF WAVE file to 16-bit samples by walking its chunks in file order. The fmt chunk
 * goes through parseFormat, which lets through only the layouts convertSample can handle; the data
 * chunk is then converted sample by sample and ends the walk. Chunks of other kinds are skipped,
 * and the fmt chunk has to come before the data.
 */
#include "platform/audio/device/WavDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

constexpr std::uint16_t FORMAT_PCM = 1;
constexpr std::uint16_t FORMAT_FLOAT = 3;
constexpr std::uint16_t FORMAT_EXTENSIBLE = 0xFFFE;

struct Format {
  std::uint16_t tag = 0;
  int channels = 0;
  int sampleRate = 0;
  int blockAlign = 0;
  int bits = 0;
};

// Reads a little-endian number of up to four bytes: 34 12 (hex) gives 0x1234. The caller makes
// sure the bytes exist. The cast to unsigned char keeps bytes of 0x80 and up from being
// sign-extended over the higher ones.
std::uint32_t readLe(std::string_view bytes, std::size_t at, int size) {
  std::uint32_t v = 0;
  for (int i = 0; i < size; ++i) {
    v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  }
  return v;
}

// Stores the reason when the caller wants one. parseFormat returns another type, so it calls this
// for the message alone and returns its own nullopt.
std::optional<PcmClip> fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return std::nullopt;
}

std::optional<Format> parseFormat(std::string_view chunk, std::string* error) {
  if (chunk.size() < 16) {
    fail(error, "fmt chunk too short");
    return std::nullopt;
  }
  Format f;
  f.tag = static_cast<std::uint16_t>(readLe(chunk, 0, 2));
  f.channels = static_cast<int>(readLe(chunk, 2, 2));
  // A rate too big for an int turns negative here and is refused by the check below.
  f.sampleRate = static_cast<int>(readLe(chunk, 4, 4));
  f.blockAlign = static_cast<int>(readLe(chunk, 12, 2));
  f.bits = static_cast<int>(readLe(chunk, 14, 2));
  if (f.tag == FORMAT_EXTENSIBLE) {
    // The real format is the first two bytes of the sub-format GUID.
    if (chunk.size() < 40) {
      fail(error, "extensible fmt chunk too short");
      return std::nullopt;
    }
    f.tag = static_cast<std::uint16_t>(readLe(chunk, 24, 2));
  }
  const bool pcm =
      f.tag == FORMAT_PCM && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
  const bool flt = f.tag == FORMAT_FLOAT && f.bits == 32;
  if (!pcm && !flt) {
    fail(error, "unsupported sample format " + std::to_string(f.tag) + " with " +
                    std::to_string(f.bits) + " bits");
    return std::nullopt;
  }
  if (f.channels < 1 || f.channels > 2) {
    fail(error, "unsupported channel count " + std::to_string(f.channels));
    return std::nullopt;
  }
  if (f.sampleRate <= 0) {
    fail(error, "bad sample rate");
    return std::nullopt;
  }
  // Samples must be tightly packed, 2 * 16 / 8 = 4 bytes for a 16-bit stereo frame. decodeWav
  // relies on this twice: it divides by the block size, which therefore cannot be zero, and it
  // steps from sample to sample by bits / 8.
  if (f.blockAlign != f.channels * f.bits / 8) {
    fail(error, "block size does not match the format");
    return std::nullopt;
  }
  return f;
}

std::int16_t convertSample(std::string_view data, std::size_t at, const Format& f) {
  switch (f.bits) {
    case 8:  // unsigned, centred on 128
      // 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
      return static_cast<std::int16_t>((static_cast<int>(readLe(data, at, 1)) - 128) * 256);
    case 16:
      return static_cast<std::int16_t>(readLe(data, at, 2));
    case 24:
      // Skips the lowest of the three bytes and keeps the upper two, which carry the sign.
      return static_cast<std::int16_t>(readLe(data, at + 1, 2));
    default:
      break;
  }
  const std::uint32_t raw = readLe(data, at, 4);
  if (f.tag == FORMAT_PCM) return static_cast<std::int16_t>(raw >> 16);
  float v = 0.0f;
  std::memcpy(&v, &raw, sizeof v);  // the web's standard library has no std::bit_cast yet
  // A NaN would pass through the clamp, and rounding it has no defined result; infinities become
  // silence too.
  if (!std::isfinite(v)) v = 0.0f;
  // The clamp keeps overdriven samples from wrapping round: 1.5 gives 32767, and 0.5 gives 16384.
  return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

std::optional<PcmClip> decodeWav(std::string_view bytes, std::string* error) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
    return fail(error, "not a RIFF WAVE file");
  }
  std::optional<Format> format;
  std::size_t at = 12;
  // A chunk header takes eight bytes; fewer left over at the end are ignored.
  while (at + 8 <= bytes.size()) {
    const std::string_view id = bytes.substr(at, 4);
    const std::size_t size = readLe(bytes, at + 4, 4);
    const std::size_t body = at + 8;
    // Compared with what is left, not as body + size, which could overflow where size_t has 32
    // bits. The loop condition keeps the subtraction from going below zero.
    if (size > bytes.size() - body) return fail(error, "truncated '" + std::string(id) + "' chunk");
    const std::string_view chunk = bytes.substr(body, size);
    if (id == "fmt ") {
      format = parseFormat(chunk, error);
      if (!format) return std::nullopt;
    } else if (id == "data") {
      if (!format) return fail(error, "data chunk before the fmt chunk");
      const auto block = static_cast<std::size_t>(format->blockAlign);
      const std::size_t frames = chunk.size() / block;  // a torn last frame is dropped
      if (frames == 0) return fail(error, "no samples");
      PcmClip clip;
      clip.channels = format->channels;
      clip.sampleRate = format->sampleRate;
      const std::size_t count = frames * static_cast<std::size_t>(format->channels);
      const auto step = static_cast<std::size_t>(format->bits / 8);
      clip.samples.reserve(count);
      for (std::size_t i = 0; i < count; ++i) {
        clip.samples.push_back(convertSample(chunk, i * step, *format));
      }
      return clip;
    }
    // A 5-byte chunk is followed by one padding byte, so the next header starts 6 bytes after the
    // body.
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  return fail(error, format ? "no data chunk" : "no fmt chunk");
}

}  // namespace engine
