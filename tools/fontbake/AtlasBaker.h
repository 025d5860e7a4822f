#pragma once
// Rasterises a set of code points into one glyph atlas.
#include <vector>

#include "FontFile.h"
#include "platform/render/GlyphAtlasFormat.h"

namespace fontbake {

// The file format is the renderer's; the baker writes what it reads.
using engine::GlyphAtlas;
using engine::GlyphMetrics;

struct BakeSettings {
  /// Ascent-to-descent height in pixels; at 32 some 3000 ideographs fit 2048 x 2048.
  int pixelHeight = 32;
  /// Atlas width in texels; 0 picks the narrowest power of two that stays near square.
  int width = 0;
  /// Empty texels between neighbouring glyphs.
  int padding = 1;
  /// Coverage steps kept, 2 to 256. Sixteen read the same as 256 at any size the game draws
  /// text, and the file packs to two thirds of its size for the download.
  int levels = 256;
};

struct BakeResult {
  GlyphAtlas atlas;
  std::vector<char32_t> missing;  ///< asked-for code points the font has no glyph for
  bool ok = false;                ///< false when the glyphs do not fit the requested width
};

/// Widest atlas the tool picks by itself: the smallest texture limit OpenGL ES 3 guarantees.
inline constexpr int MAX_AUTO_ATLAS_WIDTH = 2048;

/// The code points the font has no glyph for, in the order given.
[[nodiscard]] std::vector<char32_t> missingCodePoints(const FontFile& font,
                                                      const std::vector<char32_t>& codePoints);

/// Bakes the glyphs the font has for `codePoints`; the rest go to `missing`.
[[nodiscard]] BakeResult bakeAtlas(const FontFile& font, const std::vector<char32_t>& codePoints,
                                   const BakeSettings& settings);

}  // namespace fontbake
