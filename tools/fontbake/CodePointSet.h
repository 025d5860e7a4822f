#pragma once
// The set of characters the atlas must hold, each with the first place it was seen so that a
// character the font lacks can be traced back to the text that needs it.
#include <map>
#include <string>
#include <string_view>

namespace fontbake {

/// Code point -> where it was first seen (a file path, or "built-in").
using CodePointSources = std::map<char32_t, std::string>;

/// Adds the drawable non-ASCII code points of a UTF-8 text. ASCII is left out because the
/// built-in set carries all of printable ASCII; invisible format characters (byte order
/// mark, zero-width spaces, variation selectors, C1 controls) are left out because they
/// have no glyph to draw.
void collectText(std::string_view utf8, const std::string& source, CodePointSources& out);

/// Printable ASCII (32..126) and the punctuation that numbers and counters on the HUD use
/// even when no text file spells them out.
[[nodiscard]] CodePointSources builtInCodePoints();

[[nodiscard]] bool isDrawable(char32_t codePoint);

}  // namespace fontbake
