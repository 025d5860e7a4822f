/*
 * Wraps stb_truetype so that callers deal in pixels and glyph indices instead of its C interface.
 * A font is loaded once, a scale is derived from the wanted pixel height, and that scale is then
 * passed to the measuring and rendering calls. The same scale has to be used throughout, since a
 * box measured at one scale does not fit a glyph rendered at another.
 */
#include "FontFile.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>

namespace fontbake {

// The special members are defined here because the header only forward-declares stbtt_fontinfo,
// and unique_ptr needs the complete type to delete it.
FontFile::FontFile() : info_(std::make_unique<stbtt_fontinfo>()) {}
FontFile::FontFile(FontFile&&) noexcept = default;
FontFile& FontFile::operator=(FontFile&&) noexcept = default;
FontFile::~FontFile() = default;

std::optional<FontFile> FontFile::load(const std::filesystem::path& path, int faceIndex,
                                       std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open font " + path.string();
    return std::nullopt;
  }
  FontFile font;
  // The bytes must be in place before stbtt_InitFont, which keeps a pointer to them instead of a
  // copy.
  font.data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const int offset = stbtt_GetFontOffsetForIndex(font.data_.data(), faceIndex);
  // A negative offset means the file has no face with that index; it is tested first so that it
  // never reaches stbtt_InitFont.
  if (offset < 0 || !stbtt_InitFont(font.info_.get(), font.data_.data(), offset)) {
    error = "no usable face " + std::to_string(faceIndex) + " in " + path.string();
    return std::nullopt;
  }
  return font;
}

int FontFile::glyphIndex(char32_t codePoint) const {
  return stbtt_FindGlyphIndex(info_.get(), static_cast<int>(codePoint));
}

float FontFile::scaleForPixelHeight(float pixels) const {
  return stbtt_ScaleForPixelHeight(info_.get(), pixels);
}

LineMetrics FontFile::lineMetrics(float scale) const {
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(info_.get(), &ascent, &descent, &lineGap);
  return {static_cast<float>(ascent) * scale, static_cast<float>(descent) * scale,
          static_cast<float>(lineGap) * scale};
}

GlyphBox FontFile::glyphBox(int glyph, float scale) const {
  GlyphBox box;
  stbtt_GetGlyphBitmapBox(info_.get(), glyph, scale, scale, &box.x0, &box.y0, &box.x1, &box.y1);
  return box;
}

float FontFile::advance(int glyph, float scale) const {
  int advanceWidth = 0, leftBearing = 0;
  stbtt_GetGlyphHMetrics(info_.get(), glyph, &advanceWidth, &leftBearing);
  return static_cast<float>(advanceWidth) * scale;
}

void FontFile::render(int glyph, float scale, std::uint8_t* out, int width, int height,
                      int stride) const {
  // out is the window's top-left texel and stride the width of the whole bitmap, so the glyph's
  // rows land beneath each other inside a larger atlas.
  stbtt_MakeGlyphBitmap(info_.get(), out, width, height, stride, scale, scale, glyph);
}

}  // namespace fontbake
