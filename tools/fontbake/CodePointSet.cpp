#include "CodePointSet.h"

#include "Utf8.h"

namespace fontbake {
namespace {

// Middle dot, ellipsis, dashes, CJK and full-width punctuation, the multiplication sign and
// the percent sign: what counters, timers and prices are written with.
constexpr std::u32string_view ALWAYS_PRESENT = U"·…—–、，。：；！？（）《》“”‘’【】％×＋－／";

}  // namespace

bool isDrawable(char32_t cp) {
  if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) return false;
  if (cp == 0xAD || cp == 0xFEFF) return false;
  if (cp >= 0x200B && cp <= 0x200F) return false;
  if (cp >= 0x2028 && cp <= 0x202E) return false;
  if (cp >= 0x2060 && cp <= 0x206F) return false;
  if (cp >= 0xFE00 && cp <= 0xFE0F) return false;
  if (cp >= 0xFFF0 && cp <= 0xFFFF) return false;
  if (cp >= 0xE0000 && cp <= 0xE01EF) return false;
  return true;
}

void collectText(std::string_view utf8, const std::string& source, CodePointSources& out) {
  for (char32_t cp : decodeUtf8(utf8)) {
    if (cp < 0x80 || !isDrawable(cp)) continue;
    out.try_emplace(cp, source);
  }
}

CodePointSources builtInCodePoints() {
  CodePointSources set;
  for (char32_t cp = 32; cp <= 126; ++cp) set.emplace(cp, "built-in");
  for (char32_t cp : ALWAYS_PRESENT) set.emplace(cp, "built-in");
  return set;
}

}  // namespace fontbake
