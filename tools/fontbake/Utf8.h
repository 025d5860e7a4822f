#pragma once
// Strict UTF-8 decoding for scanning game texts: a broken or hand-edited file must not stop
// the bake, so invalid bytes are skipped one at a time and decoding picks up again after them.
#include <string_view>
#include <vector>

namespace fontbake {

/// The code points of the text's well-formed sequences, in order. Overlong forms,
/// surrogates, values past U+10FFFF, stray continuation bytes and truncated sequences are
/// dropped.
[[nodiscard]] std::vector<char32_t> decodeUtf8(std::string_view text);

}  // namespace fontbake
