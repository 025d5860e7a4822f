/*
 * Builds WAVE files in memory: fmtBody and pcm16 give chunk bodies, chunk wraps them, and riff
 * joins the chunks under the outer header.
 */
#pragma once
// Hand-made WAVE files for the decoder's cases.
#include <cstdint>
#include <string>
#include <vector>

namespace wavbytes {

// Low byte first: 22050 (0x5622) in four bytes becomes 22 56 00 00.
inline void put(std::string& out, std::uint32_t v, int size) {
  for (int i = 0; i < size; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

inline std::string chunk(const std::string& id, const std::string& body) {
  std::string out = id;
  put(out, static_cast<std::uint32_t>(body.size()), 4);
  out += body;
  // The pad byte is not counted in the size field: "abc" states 3 but takes up 4 bytes.
  if (body.size() % 2) out.push_back('\0');
  return out;
}

/// A fmt chunk body; `extensibleTag` set writes the extensible header with that sub-format.
inline std::string fmtBody(std::uint16_t tag, int channels, int rate, int bits,
                           std::uint16_t extensibleTag = 0) {
  std::string b;
  const int block = channels * bits / 8;
  put(b, extensibleTag ? 0xFFFE : tag, 2);
  put(b, static_cast<std::uint32_t>(channels), 2);
  put(b, static_cast<std::uint32_t>(rate), 4);
  put(b, static_cast<std::uint32_t>(rate * block), 4);
  put(b, static_cast<std::uint32_t>(block), 2);
  put(b, static_cast<std::uint32_t>(bits), 2);
  if (extensibleTag) {
    put(b, 22, 2);  // extension size
    put(b, static_cast<std::uint32_t>(bits), 2);
    put(b, channels == 1 ? 0x4 : 0x3, 4);
    put(b, extensibleTag, 2);
    // The length is explicit because the text holds zero bytes. With the two-byte tag before it,
    // it fills the 16-byte sub-format identifier.
    b += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
  }
  return b;
}

inline std::string riff(const std::string& chunks) {
  std::string out = "RIFF";
  // The RIFF size leaves out its own first 8 bytes but counts the 4 of "WAVE".
  put(out, static_cast<std::uint32_t>(4 + chunks.size()), 4);
  return out + "WAVE" + chunks;
}

inline std::string pcm16(const std::vector<std::int16_t>& samples) {
  std::string b;
  for (std::int16_t s : samples) put(b, static_cast<std::uint16_t>(s), 2);
  return b;
}

}  // namespace wavbytes
