#pragma once
// The glyph atlas file that fontbake writes and the renderer loads: one 8-bit coverage
// texture and the metrics of every glyph on it, readable without an image decoder so the
// web build ships no PNG decoder for its only large texture.
//
// Every number is little-endian. Byte layout:
//
//   offset  size   field
//   0       4      magic "GLYA"
//   4       2      u16 version, 1
//   6       2      u16 pixel height the font was rasterised at
//   8       2      u16 atlas width W in texels
//   10      2      u16 atlas height H in texels
//   12      4      u32 glyph count N
//   16      4      f32 ascent: pixels from the baseline up to the top of the line (> 0)
//   20      4      f32 descent: pixels from the baseline down to the bottom (< 0)
//   24      4      f32 line gap: extra pixels between lines
//   28      4      u32 byte offset of the texels, always 32 + 20 * N
//   32      20*N   glyph records, in ascending code point order:
//                    +0   u32 code point
//                    +4   u16 x, +6 u16 y: top-left texel of the glyph's rectangle
//                    +8   u16 width, +10 u16 height (both 0 for glyphs without ink)
//                    +12  i16 bearing x: pen position to the rectangle's left edge
//                    +14  i16 bearing y: baseline up to the rectangle's top edge
//                    +16  f32 advance: how far the pen moves after the glyph
//   32+20*N W*H    texels, one byte each (0 empty .. 255 fully covered), top row first
//
// A glyph's quad spans (penX + bearingX, baselineY - bearingY) to that plus (width, height)
// in a y-down screen space; its texture rectangle is (x, y, width, height) in texels.
// Rectangles are at least one empty texel apart, so bilinear filtering does not bleed.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

inline constexpr char GLYPH_ATLAS_MAGIC[4] = {'G', 'L', 'Y', 'A'};
inline constexpr std::uint16_t GLYPH_ATLAS_VERSION = 1;
inline constexpr std::size_t GLYPH_ATLAS_HEADER_SIZE = 32;
inline constexpr std::size_t GLYPH_ATLAS_RECORD_SIZE = 20;

struct GlyphMetrics {
  char32_t codePoint = 0;
  std::uint16_t x = 0;  ///< left texel column of the glyph's rectangle
  std::uint16_t y = 0;  ///< top texel row of the glyph's rectangle
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  std::int16_t bearingX = 0;  ///< pixels from the pen to the rectangle's left edge
  std::int16_t bearingY = 0;  ///< pixels from the baseline up to the rectangle's top edge
  float advance = 0;          ///< pixels the pen moves after this glyph
};

struct GlyphAtlas {
  std::uint16_t pixelHeight = 0;  ///< rasterised size, typically 32
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  float ascent = 0;
  float descent = 0;
  float lineGap = 0;
  std::vector<GlyphMetrics> glyphs;  ///< ascending by code point
  std::vector<std::uint8_t> texels;  ///< width * height coverage bytes, top row first

  /// The glyph for a code point, or null when the atlas lacks it.
  [[nodiscard]] const GlyphMetrics* find(char32_t codePoint) const {
    auto it = std::lower_bound(glyphs.begin(), glyphs.end(), codePoint,
                               [](const GlyphMetrics& g, char32_t cp) { return g.codePoint < cp; });
    return it != glyphs.end() && it->codePoint == codePoint ? &*it : nullptr;
  }
};

namespace detail {

inline std::uint32_t readLe(std::span<const std::uint8_t> bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
  return value;
}

// Emscripten's standard library has no std::bit_cast yet.
inline float readFloatLe(std::span<const std::uint8_t> bytes, std::size_t at) {
  const std::uint32_t bits = readLe(bytes, at, 4);
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

inline std::optional<GlyphAtlas> fail(std::string* error, const char* why) {
  if (error) *error = why;
  return std::nullopt;
}

}  // namespace detail

/// Decodes a glyph atlas file. On malformed input returns nothing and says why in *error.
[[nodiscard]] inline std::optional<GlyphAtlas> parseGlyphAtlas(std::span<const std::uint8_t> bytes,
                                                               std::string* error = nullptr) {
  using detail::readLe;
  if (bytes.size() < GLYPH_ATLAS_HEADER_SIZE) return detail::fail(error, "shorter than the header");
  if (std::memcmp(bytes.data(), GLYPH_ATLAS_MAGIC, 4) != 0) return detail::fail(error, "bad magic");
  if (readLe(bytes, 4, 2) != GLYPH_ATLAS_VERSION) return detail::fail(error, "unknown version");

  GlyphAtlas atlas;
  atlas.pixelHeight = static_cast<std::uint16_t>(readLe(bytes, 6, 2));
  atlas.width = static_cast<std::uint16_t>(readLe(bytes, 8, 2));
  atlas.height = static_cast<std::uint16_t>(readLe(bytes, 10, 2));
  const std::uint64_t count = readLe(bytes, 12, 4);
  atlas.ascent = detail::readFloatLe(bytes, 16);
  atlas.descent = detail::readFloatLe(bytes, 20);
  atlas.lineGap = detail::readFloatLe(bytes, 24);
  const std::uint64_t texelOffset = readLe(bytes, 28, 4);

  const std::uint64_t texelCount = std::uint64_t{atlas.width} * atlas.height;
  if (texelOffset != GLYPH_ATLAS_HEADER_SIZE + GLYPH_ATLAS_RECORD_SIZE * count)
    return detail::fail(error, "texel offset does not follow the records");
  if (bytes.size() != texelOffset + texelCount) return detail::fail(error, "wrong file size");

  atlas.glyphs.reserve(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = GLYPH_ATLAS_HEADER_SIZE + GLYPH_ATLAS_RECORD_SIZE * i;
    GlyphMetrics g;
    g.codePoint = static_cast<char32_t>(readLe(bytes, at, 4));
    g.x = static_cast<std::uint16_t>(readLe(bytes, at + 4, 2));
    g.y = static_cast<std::uint16_t>(readLe(bytes, at + 6, 2));
    g.width = static_cast<std::uint16_t>(readLe(bytes, at + 8, 2));
    g.height = static_cast<std::uint16_t>(readLe(bytes, at + 10, 2));
    g.bearingX = static_cast<std::int16_t>(readLe(bytes, at + 12, 2));
    g.bearingY = static_cast<std::int16_t>(readLe(bytes, at + 14, 2));
    g.advance = detail::readFloatLe(bytes, at + 16);
    if (!atlas.glyphs.empty() && atlas.glyphs.back().codePoint >= g.codePoint)
      return detail::fail(error, "glyph records out of order");
    if (g.x + g.width > atlas.width || g.y + g.height > atlas.height)
      return detail::fail(error, "glyph rectangle outside the atlas");
    atlas.glyphs.push_back(g);
  }
  const auto texels = bytes.subspan(static_cast<std::size_t>(texelOffset));
  atlas.texels.assign(texels.begin(), texels.end());
  return atlas;
}

}  // namespace engine
