/*
 * Turns a list of code points into a single-channel coverage atlas with metrics for each glyph.
 * Glyphs are measured first, then their boxes are packed, and only then are texels allocated and
 * drawn, because the atlas size depends on the packing. The pending glyphs and the packed
 * rectangles are matched purely by order, with inkless glyphs skipped on both sides. Reducing the
 * coverage levels comes last, over the finished texels.
 */
#include "AtlasBaker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "RectPacker.h"

namespace fontbake {
namespace {

// The file stores sizes as 16-bit numbers.
constexpr int MAX_ATLAS_HEIGHT = 65535;

// A glyph measured but not yet placed; its x and y are filled in after packing. One without ink,
// such as a space, takes no rectangle but still keeps its advance.
struct PendingGlyph {
  GlyphMetrics metrics;
  int glyph = 0;
  bool inked = false;
};

/// Tries widths from 256 upward and keeps the first whose packing is no taller than wide,
/// so the atlas stays near square; past the widest it grows in height instead.
std::optional<std::pair<int, Packing>> packAuto(const std::vector<RectSize>& sizes) {
  for (int width = 256; width <= MAX_AUTO_ATLAS_WIDTH; width *= 2) {
    auto packing = packRects(sizes, width, width);
    if (packing) return std::pair{width, std::move(*packing)};
  }
  auto packing = packRects(sizes, MAX_AUTO_ATLAS_WIDTH, MAX_ATLAS_HEIGHT);
  if (!packing) return std::nullopt;
  return std::pair{MAX_AUTO_ATLAS_WIDTH, std::move(*packing)};
}

}  // namespace

// Glyph index 0 means the font lacks the character. Repeats in the input are repeated in the
// result, unlike the missing list of bakeAtlas.
std::vector<char32_t> missingCodePoints(const FontFile& font,
                                        const std::vector<char32_t>& codePoints) {
  std::vector<char32_t> missing;
  for (char32_t cp : codePoints)
    if (font.glyphIndex(cp) == 0) missing.push_back(cp);
  return missing;
}

BakeResult bakeAtlas(const FontFile& font, const std::vector<char32_t>& codePoints,
                     const BakeSettings& settings) {
  BakeResult result;
  const float scale = font.scaleForPixelHeight(static_cast<float>(settings.pixelHeight));

  // Sorting and removing repeats gives each character one entry and leaves the atlas's glyph list
  // in ascending code point order.
  std::vector<char32_t> sorted = codePoints;
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());

  std::vector<PendingGlyph> pending;
  std::vector<RectSize> sizes;
  for (char32_t cp : sorted) {
    const int glyph = font.glyphIndex(cp);
    if (glyph == 0) {
      result.missing.push_back(cp);
      continue;
    }
    const GlyphBox box = font.glyphBox(glyph, scale);
    PendingGlyph p;
    p.glyph = glyph;
    p.inked = box.width() > 0 && box.height() > 0;
    p.metrics.codePoint = cp;
    p.metrics.advance = font.advance(glyph, scale);
    if (p.inked) {
      p.metrics.width = static_cast<std::uint16_t>(box.width());
      p.metrics.height = static_cast<std::uint16_t>(box.height());
      p.metrics.bearingX = static_cast<std::int16_t>(box.x0);
      // The sign flips: a box top at y0 = -20 is stored as a bearing of 20.
      p.metrics.bearingY = static_cast<std::int16_t>(-box.y0);
      // Padding widens only the packed rectangle, so a 30 by 20 glyph with padding 1 reserves 31
      // by 21. It is drawn from the rectangle's top left corner, which leaves the gap on the right
      // and below.
      sizes.push_back({box.width() + settings.padding, box.height() + settings.padding});
    }
    pending.push_back(p);
  }

  std::optional<std::pair<int, Packing>> packed;
  if (settings.width > 0) {
    if (auto packing = packRects(sizes, settings.width, MAX_ATLAS_HEIGHT))
      packed = std::pair{settings.width, std::move(*packing)};
  } else {
    packed = packAuto(sizes);
  }
  // The caller gets ok as false and an empty atlas, but the missing list is already filled.
  if (!packed) return result;

  const auto& [width, packing] = *packed;
  // Rows in multiples of four keep every row start aligned for texture uploads.
  const int height = std::max(4, (packing.usedHeight + 3) / 4 * 4);
  GlyphAtlas& atlas = result.atlas;
  atlas.pixelHeight = static_cast<std::uint16_t>(settings.pixelHeight);
  atlas.width = static_cast<std::uint16_t>(width);
  // A used height of 65533 or more rounds up to 65536, which would wrap to 0 in 16 bits without
  // this limit.
  atlas.height = static_cast<std::uint16_t>(std::min(height, MAX_ATLAS_HEIGHT));
  const LineMetrics line = font.lineMetrics(scale);
  atlas.ascent = line.ascent;
  atlas.descent = line.descent;
  atlas.lineGap = line.lineGap;
  atlas.texels.assign(std::size_t{atlas.width} * atlas.height, 0);

  std::size_t placeIndex = 0;
  for (PendingGlyph& p : pending) {
    if (p.inked) {
      // The index moves on only for inked glyphs, since only they added a size; advancing it for
      // others would shift every later glyph onto a wrong place.
      const Placement place = packing.places[placeIndex++];
      p.metrics.x = static_cast<std::uint16_t>(place.x);
      p.metrics.y = static_cast<std::uint16_t>(place.y);
      std::uint8_t* origin = atlas.texels.data() + std::size_t(place.y) * atlas.width + place.x;
      font.render(p.glyph, scale, origin, p.metrics.width, p.metrics.height, atlas.width);
    }
    atlas.glyphs.push_back(p.metrics);
  }
  if (settings.levels < 256) {
    // Rounded to the nearest step, with both ends kept: empty stays 0 and full stays 255.
    const int steps = std::max(1, settings.levels - 1);
    for (std::uint8_t& t : atlas.texels) {
      // With 16 levels there are 15 steps: a texel of 100 gives 1627 / 255 = 6, then 1537 / 15 =
      // 102.
      const int step = (t * steps + 127) / 255;
      t = static_cast<std::uint8_t>((step * 255 + steps / 2) / steps);
    }
  }
  result.ok = true;
  return result;
}

}  // namespace fontbake
