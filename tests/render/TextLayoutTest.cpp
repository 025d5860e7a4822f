// Where the glyphs of a UI text run land: aligned across the run's box, centred down it,
// scaled to the font size, and what happens with a character the atlas lacks.
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/render/gl/TextLayout.h"

using engine::gl::GlyphQuad;
using engine::gl::TextLayout;
using engine::ui::DrawCommand;
using engine::ui::TextAlign;

namespace {

// A 32-pixel font of one inked letter and a space.
engine::GlyphAtlas tinyAtlas() {
  engine::GlyphAtlas a;
  a.pixelHeight = 32;
  a.width = 64;
  a.height = 32;
  a.ascent = 24;
  a.descent = -8;
  a.glyphs = {{U' ', 0, 0, 0, 0, 0, 0, 8.0f}, {U'A', 2, 4, 14, 20, 1, 20, 16.0f}};
  a.texels.assign(64 * 32, 0);
  return a;
}

DrawCommand text(const std::string& s, glm::vec2 pos, glm::vec2 size, TextAlign align,
                 float fontSize = 32) {
  DrawCommand c;
  c.kind = DrawCommand::Kind::Text;
  c.text = s;
  c.position = pos;
  c.size = size;
  c.align = align;
  c.fontSize = fontSize;
  return c;
}

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::clear(); }
  std::vector<GlyphQuad> lay(const DrawCommand& c) {
    std::vector<GlyphQuad> out;
    layout.layout(c, out);
    return out;
  }
  engine::GlyphAtlas atlas = tinyAtlas();
  TextLayout layout{atlas};
};

}  // namespace

TEST_F(TextLayoutTest, AlignsAcrossAndCentresDownTheBox) {
  struct Case {
    TextAlign align;
    float firstLeft;
  };
  // "A A" is 16 + 8 + 16 = 40 pixels wide in a 100-pixel box starting at x 10.
  for (Case c :
       {Case{TextAlign::Left, 11}, Case{TextAlign::Center, 41}, Case{TextAlign::Right, 71}}) {
    auto quads = lay(text("A A", {10, 100}, {100, 40}, c.align));
    ASSERT_EQ(quads.size(), 2u) << "the space has no ink";
    EXPECT_FLOAT_EQ(quads[0].min.x, c.firstLeft);
    EXPECT_FLOAT_EQ(quads[1].min.x, c.firstLeft + 24);
    // The 32-pixel line sits 4 pixels down the 40-pixel box; its baseline 24 below that.
    EXPECT_FLOAT_EQ(quads[0].min.y, 100 + 4 + 24 - 20);
    EXPECT_FLOAT_EQ(quads[0].max.y - quads[0].min.y, 20);
  }
  auto quads = lay(text("A", {0, 0}, {0, 0}, TextAlign::Left));
  EXPECT_FLOAT_EQ(quads[0].min.y, 4) << "a box without height starts at its top";
  EXPECT_EQ(quads[0].uvMin, glm::vec2(2.0f / 64, 4.0f / 32));
  EXPECT_EQ(quads[0].uvMax, glm::vec2(16.0f / 64, 24.0f / 32));
}

TEST_F(TextLayoutTest, ScalesToTheFontSizeAndStacksLines) {
  auto quads = lay(text("A\nA", {0, 0}, {0, 0}, TextAlign::Left, 16));
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_FLOAT_EQ(quads[0].max.x - quads[0].min.x, 7);
  EXPECT_FLOAT_EQ(quads[1].min.x, quads[0].min.x);
  EXPECT_FLOAT_EQ(quads[1].min.y - quads[0].min.y, 16);
  EXPECT_FLOAT_EQ(layout.lineWidth(U"AA", 16), 16);
}

TEST_F(TextLayoutTest, ALineWiderThanItsBoxShrinksToFitItAndAShorterOneKeepsItsSize) {
  // "AAAA" is 64 pixels at 32; in a 32-pixel box it is drawn at 16, the widest line deciding
  // for every line of the run.
  auto quads = lay(text("AAAA\nA", {10, 0}, {32, 80}, TextAlign::Left));
  ASSERT_EQ(quads.size(), 5u);
  EXPECT_FLOAT_EQ(quads[0].min.x, 10 + 0.5f);
  EXPECT_FLOAT_EQ(quads[3].max.x, 10 + 24 + 0.5f + 7);
  EXPECT_LE(quads[3].max.x, 10 + 32);
  EXPECT_FLOAT_EQ(quads[4].max.x - quads[4].min.x, 7) << "the short line shrinks with it";
  quads = lay(text("AA", {0, 0}, {32, 40}, TextAlign::Left));
  EXPECT_FLOAT_EQ(quads[0].max.x - quads[0].min.x, 14) << "a line that fits keeps its size";
}

TEST_F(TextLayoutTest, AMissingCharacterLeavesAGapAndIsLoggedOnce) {
  auto quads = lay(text("A中A", {0, 0}, {0, 0}, TextAlign::Left));
  lay(text("中", {0, 0}, {0, 0}, TextAlign::Left));
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_FLOAT_EQ(quads[1].min.x - quads[0].min.x, 16 + 16);
  // Marks that take no room (a byte order mark, a zero-width space) are neither gaps nor errors.
  quads =
      lay(text("\xEF\xBB\xBF"
               "A\xE2\x80\x8B"
               "A",
               {0, 0}, {0, 0}, TextAlign::Left));
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_FLOAT_EQ(quads[1].min.x - quads[0].min.x, 16);
  int errors = 0;
  for (const auto& line : engine::Log::lines()) errors += line.level == engine::LogLevel::Error;
  EXPECT_EQ(errors, 1);
  EXPECT_NE(engine::Log::lines().back().text.find("U+4E2D"), std::string::npos);
}

TEST(TextLayoutUtf8, DecodesAndDropsMalformedBytes) {
  EXPECT_EQ(TextLayout::decodeUtf8("a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80"),
            U"a\u00E9\u4E2D\U0001F600");
  EXPECT_EQ(TextLayout::decodeUtf8("\x80x\xE4\xB8"), U"x");
}
