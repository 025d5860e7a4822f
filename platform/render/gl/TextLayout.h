#pragma once
// Places the glyphs of a UI text run: lines split at '\n', each aligned across the run's box
// and the block centred down it (from its top when the box has no height). A character the
// atlas lacks is logged once and leaves a half-em gap.
#include <glm/glm.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/GlyphAtlasFormat.h"
#include "platform/ui/UiDrawList.h"

namespace engine::gl {

struct GlyphQuad {
  glm::vec2 min{0.0f};  ///< top left, in the run's pixel space
  glm::vec2 max{0.0f};
  glm::vec2 uvMin{0.0f};
  glm::vec2 uvMax{0.0f};
};

class TextLayout {
 public:
  explicit TextLayout(const GlyphAtlas& atlas) : atlas_(atlas) {}

  void layout(const ui::DrawCommand& text, std::vector<GlyphQuad>& out);
  [[nodiscard]] float lineWidth(std::u32string_view line, float fontSize) const;

  /// Code points of UTF-8 text; malformed bytes are dropped.
  [[nodiscard]] static std::u32string decodeUtf8(std::string_view text);
  /// The same into a string the caller keeps.
  static void decodeUtf8(std::string_view text, std::u32string& out);

 private:
  [[nodiscard]] float advanceOf(char32_t cp, float scale) const;

  const GlyphAtlas& atlas_;
  std::set<char32_t> reported_;
  std::u32string decoded_;
  std::vector<std::u32string_view> lines_;
};

}  // namespace engine::gl
