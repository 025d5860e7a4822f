#pragma once
// A TrueType font or one face of a TrueType collection, held in memory for rasterising.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct stbtt_fontinfo;

namespace fontbake {

struct GlyphBox {
  int x0 = 0;  ///< left edge, pixels from the pen
  int y0 = 0;  ///< top edge, pixels from the baseline, y down (so usually negative)
  int x1 = 0;
  int y1 = 0;
  [[nodiscard]] int width() const { return x1 - x0; }
  [[nodiscard]] int height() const { return y1 - y0; }
};

struct LineMetrics {
  float ascent = 0;   ///< pixels above the baseline
  float descent = 0;  ///< pixels below the baseline, negative
  float lineGap = 0;
};

class FontFile {
 public:
  /// Loads face `faceIndex` of a .ttf/.ttc/.otf file; on failure returns nothing and says why.
  [[nodiscard]] static std::optional<FontFile> load(const std::filesystem::path& path,
                                                    int faceIndex, std::string& error);

  FontFile(FontFile&&) noexcept;
  FontFile& operator=(FontFile&&) noexcept;
  ~FontFile();

  /// The font's glyph for a code point, 0 when the font has none.
  [[nodiscard]] int glyphIndex(char32_t codePoint) const;
  /// Scale from font units so that ascent minus descent is `pixels` tall.
  [[nodiscard]] float scaleForPixelHeight(float pixels) const;
  [[nodiscard]] LineMetrics lineMetrics(float scale) const;
  [[nodiscard]] GlyphBox glyphBox(int glyph, float scale) const;
  [[nodiscard]] float advance(int glyph, float scale) const;
  /// Rasterises the glyph's coverage into a box.width() x box.height() window of `out`.
  void render(int glyph, float scale, std::uint8_t* out, int width, int height, int stride) const;

 private:
  FontFile();

  // The font info points into `data_`; a vector's buffer survives a move, so both move together.
  std::vector<unsigned char> data_;
  std::unique_ptr<stbtt_fontinfo> info_;
};

}  // namespace fontbake
