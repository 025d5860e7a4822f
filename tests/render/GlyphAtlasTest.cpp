// The glyph atlas the build bakes holds every character the shipped assets and the game's
// own texts show, so no text on screen comes out with gaps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/render/GlyphAtlasFormat.h"
#include "platform/render/gl/TextLayout.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Marks and controls that take no room on screen, so no glyph is needed for them.
bool showsNothing(char32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0xAD || cp == 0xFEFF ||
         (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x2028 && cp <= 0x202E) ||
         (cp >= 0x2060 && cp <= 0x206F) || (cp >= 0xFE00 && cp <= 0xFE0F);
}

std::vector<std::uint8_t> atlasBytes() {
  std::string bytes = readFile(SANGUO_GLYPH_ATLAS);
  return {bytes.begin(), bytes.end()};
}

}  // namespace

TEST(GlyphAtlas, HoldsEveryCharacterOfTheShippedAssets) {
  std::string why;
  auto atlas = engine::parseGlyphAtlas(atlasBytes(), &why);
  ASSERT_TRUE(atlas) << SANGUO_GLYPH_ATLAS << ": " << why;

  std::map<char32_t, std::string> missing;  // with the first file that uses it
  int filesRead = 0;
  for (const auto& entry :
       fs::recursive_directory_iterator(fs::path(SANGUO_SOURCE_DIR) / "assets")) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".json" && ext != ".txt" && ext != ".xml")) continue;
    ++filesRead;
    for (char32_t cp : engine::gl::TextLayout::decodeUtf8(readFile(entry.path()))) {
      if (!showsNothing(cp) && !atlas->find(cp)) missing.try_emplace(cp, entry.path().string());
    }
  }
  EXPECT_GT(filesRead, 0) << "no assets found under " << SANGUO_SOURCE_DIR;
  for (const auto& [cp, file] : missing) {
    ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(cp) << " of " << file
                  << " is not in the atlas";
  }
}

TEST(GlyphAtlas, HoldsTheGameTextsAndPrintableAscii) {
  auto atlas = engine::parseGlyphAtlas(atlasBytes());
  ASSERT_TRUE(atlas);
  std::u32string wanted = engine::gl::TextLayout::decodeUtf8("前往收集令牌战马冷却中");
  for (char32_t cp = 0x20; cp < 0x7F; ++cp) wanted.push_back(cp);
  for (char32_t cp : wanted) {
    EXPECT_TRUE(atlas->find(cp)) << "U+" << std::hex << static_cast<unsigned>(cp);
  }
  // Glyphs with ink have texels to show; a blank texture would pass the look-ups above.
  const engine::GlyphMetrics* g = atlas->find(U'令');
  ASSERT_TRUE(g);
  int inked = 0;
  for (int y = g->y; y < g->y + g->height; ++y) {
    for (int x = g->x; x < g->x + g->width; ++x) inked += atlas->texels[y * atlas->width + x] > 128;
  }
  EXPECT_GT(inked, 20);
}
