/*
 * Decodes UTF-8 in one pass: the lead byte gives the length and first bits, continuation bytes add
 * six bits each, and the finished value is checked before it is kept. After a rejected sequence
 * the scan moves on by one byte, not by the claimed length, so E4 41 loses E4 but still yields the
 * letter A.
 */
#include "Utf8.h"

#include <cstddef>
#include <cstdint>

namespace fontbake {
namespace {

struct SequenceShape {
  int length = 0;             ///< 0 when the byte cannot start a sequence
  std::uint8_t leadBits = 0;  ///< payload bits of the lead byte
  char32_t minimum = 0;       ///< smallest value this length may encode (no overlong forms)
};

SequenceShape shapeOf(std::uint8_t lead) {
  if (lead < 0x80) return {1, lead, 0};
  if ((lead & 0xE0) == 0xC0) return {2, static_cast<std::uint8_t>(lead & 0x1F), 0x80};
  if ((lead & 0xF0) == 0xE0) return {3, static_cast<std::uint8_t>(lead & 0x0F), 0x800};
  if ((lead & 0xF8) == 0xF0) return {4, static_cast<std::uint8_t>(lead & 0x07), 0x10000};
  return {};
}

}  // namespace

std::vector<char32_t> decodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const SequenceShape shape = shapeOf(static_cast<std::uint8_t>(text[i]));
    // The length check comes before any continuation byte is read, so a sequence cut off at the
    // end never reads past the text.
    if (shape.length == 0 || i + static_cast<std::size_t>(shape.length) > text.size()) {
      ++i;
      continue;
    }
    char32_t value = shape.leadBits;
    bool wellFormed = true;
    for (int k = 1; k < shape.length && wellFormed; ++k) {
      const auto byte = static_cast<std::uint8_t>(text[i + static_cast<std::size_t>(k)]);
      wellFormed = (byte & 0xC0) == 0x80;
      // E4 B8 AD starts with 4, becomes 0x138 after B8 and 0x4E2D after AD.
      value = (value << 6) | (byte & 0x3F);
    }
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    // C0 80 decodes to 0, below the two-byte minimum of 0x80, and is rejected as overlong.
    if (!wellFormed || value < shape.minimum || value > 0x10FFFF || surrogate) {
      ++i;
      continue;
    }
    out.push_back(value);
    i += static_cast<std::size_t>(shape.length);
  }
  return out;
}

}  // namespace fontbake
