/*
 * Turns a text command into glyph quads in pixels, with y growing downwards. layout() decodes the
 * UTF-8, splits it into lines, shrinks the font if the widest line overflows the box, and then
 * walks each line from its aligned start. lineWidth() and layout() both step by advanceOf(), so
 * measured and drawn widths agree. The decoded text and the line list are members reused by each
 * call, which means one object cannot lay out two texts at once.
 */
#include "platform/render/gl/TextLayout.h"

#include <algorithm>
#include <cstdio>

#include "platform/log/Log.h"

namespace engine::gl {
namespace {

// Controls and format marks (byte order mark, zero-width spaces, variation selectors) take
// no room and have no glyph to miss.
bool takesNoRoom(char32_t cp) {
  // Tab is left out because advanceOf() gives it a width. A carriage return is included, so lines
  // ending in CR LF lay out like those ending in LF.
  return (cp < 0x20 && cp != U'\t') || (cp >= 0x7F && cp < 0xA0) || cp == 0xAD || cp == 0xFEFF ||
         (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x2028 && cp <= 0x202E) ||
         (cp >= 0x2060 && cp <= 0x206F) || (cp >= 0xFE00 && cp <= 0xFE0F);
}

}  // namespace

std::u32string TextLayout::decodeUtf8(std::string_view text) {
  std::u32string out;
  decodeUtf8(text, out);
  return out;
}

// The lead byte tells how many continuation bytes follow. Whenever a sequence is cut short or
// broken, only one byte is skipped, so decoding picks up again at the next valid lead byte.
void TextLayout::decodeUtf8(std::string_view text, std::u32string& out) {
  out.clear();
  std::size_t i = 0;
  while (i < text.size()) {
    auto byte = static_cast<unsigned char>(text[i]);
    int extra = -1;
    if (byte < 0x80)
      extra = 0;
    else if ((byte >> 5) == 0x6)
      extra = 1;
    else if ((byte >> 4) == 0xE)
      extra = 2;
    else if ((byte >> 3) == 0x1E)
      extra = 3;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
      ++i;
      continue;
    }
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // further bytes. For C3 A9 that gives 3, then (3 << 6) | 0x29 = 0xE9.
    char32_t cp = extra == 0 ? byte : byte & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (next & 0x3F);
    }
    if (!ok) {
      ++i;
      continue;
    }
    i += static_cast<std::size_t>(extra) + 1;
    out.push_back(cp);
  }
}

// A missing character still advances by half the font size, so the rest of the line keeps its
// place. All results are proportional to scale, which the shrinking in layout() depends on.
float TextLayout::advanceOf(char32_t cp, float scale) const {
  if (cp == U'\t') return advanceOf(U' ', scale) * 2;
  if (takesNoRoom(cp)) return 0;
  if (const GlyphMetrics* g = atlas_.find(cp)) return g->advance * scale;
  return atlas_.pixelHeight * scale * 0.5f;
}

float TextLayout::lineWidth(std::u32string_view line, float fontSize) const {
  float scale = atlas_.pixelHeight > 0 ? fontSize / atlas_.pixelHeight : 0.0f;
  float width = 0;
  for (char32_t cp : line) width += advanceOf(cp, scale);
  return width;
}

void TextLayout::layout(const ui::DrawCommand& text, std::vector<GlyphQuad>& out) {
  // An atlas without dimensions would lead to divisions by zero below.
  if (atlas_.pixelHeight == 0 || atlas_.width == 0 || atlas_.height == 0) return;
  // Kept from text to text, so that laying out a frame's texts allocates nothing.
  decodeUtf8(text.text, decoded_);
  const std::u32string& all = decoded_;
  std::vector<std::u32string_view>& lines = lines_;
  lines.clear();
  std::size_t start = 0;
  // Running one step past the end closes the last line, so empty text gives one empty line and a
  // trailing newline adds another. The lines are views into decoded_, valid until the next
  // layout() call.
  for (std::size_t i = 0; i <= all.size(); ++i) {
    if (i == all.size() || all[i] == U'\n') {
      lines.emplace_back(std::u32string_view(all).substr(start, i - start));
      start = i + 1;
    }
  }
  // A line wider than its box is drawn smaller to fit: a translation runs longer than the
  // text the box was laid out for, and cut or spilling words read worse than small ones.
  float fontSize = text.fontSize;
  if (text.size.x > 0) {
    float widest = 0;
    for (std::u32string_view line : lines) widest = std::max(widest, lineWidth(line, fontSize));
    // One factor serves all lines: if the widest is 200 in a box of 100, a font size of 20 becomes
    // 10.
    if (widest > text.size.x) fontSize *= text.size.x / widest;
  }
  const float scale = fontSize / atlas_.pixelHeight;
  // The descent is subtracted, so it is expected to be negative below the baseline. With ascent
  // 24, descent -6, gap 2 and scale 0.5 a line takes 16; two lines make a block of 32 - 1 = 31, as
  // no gap follows the last.
  const float lineHeight = (atlas_.ascent - atlas_.descent + atlas_.lineGap) * scale;
  const float blockHeight = lineHeight * static_cast<float>(lines.size()) - atlas_.lineGap * scale;
  float top = text.position.y;
  if (text.size.y > 0) top += (text.size.y - blockHeight) * 0.5f;
  const glm::vec2 texel(1.0f / atlas_.width, 1.0f / atlas_.height);

  for (std::size_t n = 0; n < lines.size(); ++n) {
    std::u32string_view line = lines[n];
    float x = text.position.x;
    // Without a box width the slack is minus the line's width, so centred text is centred on
    // position.x and right-aligned text ends there.
    float slack = text.size.x - lineWidth(line, fontSize);
    if (text.align == ui::TextAlign::Center) x += slack * 0.5f;
    if (text.align == ui::TextAlign::Right) x += slack;
    const float baseline = top + atlas_.ascent * scale + lineHeight * static_cast<float>(n);
    for (char32_t cp : line) {
      if (takesNoRoom(cp)) continue;
      const GlyphMetrics* g = atlas_.find(cp);
      // insert() reports true only for a character not seen before, which keeps a text drawn every
      // frame from filling the log.
      if (!g && cp != U'\t' && reported_.insert(cp).second) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
        Log::error(std::string("the glyph atlas has no ") + code + " for the text \"" + text.text +
                   "\"");
      }
      // Glyphs without an area, such as a space, add no quad but still move x on below.
      if (g && g->width > 0 && g->height > 0) {
        GlyphQuad q;
        q.min = {x + g->bearingX * scale, baseline - g->bearingY * scale};
        q.max = q.min + glm::vec2(g->width, g->height) * scale;
        q.uvMin = glm::vec2(g->x, g->y) * texel;
        q.uvMax = glm::vec2(g->x + g->width, g->y + g->height) * texel;
        out.push_back(q);
      }
      x += advanceOf(cp, scale);
    }
  }
}

}  // namespace engine::gl
