/*
 * Checks the font baking tools from raw bytes to the finished atlas file: decoding UTF-8,
 * collecting drawable characters with their source, scanning files and C++ literals, baking
 * glyphs, and encoding and parsing the atlas. The stages feed one another: collected text fills a
 * CodePointSources map, its keys are the list bakeAtlas works on, and the baked atlas goes through
 * the file format and back. The FontBakeAtlas tests share one font loaded for the whole suite and
 * so need SANGUO_CJK_FONT to name a readable font; the others run without it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/fontbake/AtlasBaker.h"
#include "tools/fontbake/AtlasFile.h"
#include "tools/fontbake/CodePointSet.h"
#include "tools/fontbake/InputScan.h"
#include "tools/fontbake/Utf8.h"

namespace fontbake {
namespace {

// One row of input bytes and the code points that must come out. An invalid byte leaves nothing
// behind, not even a replacement character. The bytes come from a plain literal, so a row cannot
// contain a zero byte: the string would end there.
struct DecodeCase {
  const char* name;
  std::string bytes;
  std::u32string expected;
};

TEST(FontBakeUtf8, DecodesWellFormedSequencesAndSkipsInvalidBytes) {
  // A bad sequence must not swallow what follows it. In E4 B8 E4 B8 AD the first two bytes wait
  // for a third; the next E4 is no continuation byte, so decoding starts afresh there and gives
  // U+4E2D. C0 AF would be 2F, a slash, spelled in two bytes, which makes it overlong; the x
  // behind the three overlong forms is kept.
  const DecodeCase cases[] = {
      {"ascii", "ab", U"ab"},
      {"two, three and four bytes", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80",
       U"\u00E9\u4E2D\U0001F600"},
      {"four-byte ideograph", "\xF0\xA0\xAE\xB7", U"\U00020BB7"},
      {"stray continuation bytes", "\x80\xE4\xB8\xAD\xBF", U"\u4E2D"},
      {"overlong forms", "\xC0\xAF\xE0\x80\xAF\xF0\x80\x80\xAFx", U"x"},
      {"surrogate", "\xED\xA0\x80y", U"y"},
      {"past U+10FFFF", "\xF4\x90\x80\x80z", U"z"},
      {"truncated before a valid one", "\xE4\xB8\xE4\xB8\xAD", U"\u4E2D"},
      {"truncated at the end", "\xE4\xB8\xAD\xF0\x9F\x98", U"\u4E2D"},
      {"bytes that never start a sequence", "\xFE\xFF\xF8\x88\x80\x80\x80", U""},
  };
  for (const DecodeCase& c : cases) {
    const std::vector<char32_t> got = decodeUtf8(c.bytes);
    EXPECT_EQ(std::u32string(got.begin(), got.end()), c.expected) << c.name;
  }
}

TEST(FontBakeCollect, KeepsDrawableNonAsciiWithTheFirstSourceSeen) {
  CodePointSources set;
  // Byte order mark, zero-width space and a variation selector have nothing to draw.
  collectText(
      "\xEF\xBB\xBF"
      "金币x\xE2\x80\x8B"
      "兵\xEF\xB8\x8F\xF0\xA0\xAE\xB7",
      "a.json", set);
  // 金 is in the set already and keeps a.json, so just 粮 is added with b.txt. The x of the first
  // text is absent from the expected set because collectText passes over ASCII; those characters
  // come from builtInCodePoints.
  collectText("金粮", "b.txt", set);
  const CodePointSources expected = {{U'金', "a.json"},
                                     {U'币', "a.json"},
                                     {U'兵', "a.json"},
                                     {U'\U00020BB7', "a.json"},
                                     {U'粮', "b.txt"}};
  EXPECT_EQ(set, expected);

  const CodePointSources builtIn = builtInCodePoints();
  for (char32_t cp : std::u32string_view(U" 09az~km+/:·…"))
    EXPECT_TRUE(builtIn.contains(cp)) << std::uint32_t{cp};
  // 7F follows directly after ~, the last printable ASCII character, and is a control code with
  // nothing to draw.
  EXPECT_FALSE(builtIn.contains(U'\x7F'));
}

TEST(FontBakeScan, WalksFoldersForTextFilesAndReadsNamedFilesWhateverTheirKind) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("fontbake_scan_" + std::to_string(::getpid()));
  // A folder left by an earlier run with the same process id would add its files to the scan.
  fs::remove_all(root);
  fs::create_directories(root / "assets" / "Data");
  const auto write = [](const fs::path& p, const std::string& text) { std::ofstream(p) << text; };
  write(root / "assets" / "a.json", "{\"名\":\"金币\"}");
  write(root / "assets" / "Data" / "b.XML", "<s>粮草</s>");
  write(root / "assets" / "Data" / "c.png", "铁");  // not text: skipped while walking
  write(root / "named.dat", "兵");

  CodePointSources set;
  std::vector<std::string> errors;
  // A folder is walked and its files are chosen by extension, with .XML in capitals still
  // accepted, while a file named outright is read even as .dat. The absent path gives one error,
  // and what the other inputs gave is kept.
  scanInputs({root / "assets", root / "named.dat", root / "absent.txt"}, set, errors);

  std::u32string found;
  for (const auto& [cp, source] : set) found += cp;
  // The map hands out its keys in ascending order, so this is code point order and not reading
  // order: 兵 is U+5175 and comes first, 金 is U+91D1 and comes last.
  EXPECT_EQ(found, U"兵名币粮草金");
  EXPECT_EQ(set.at(U'粮'), (root / "assets" / "Data" / "b.XML").generic_string());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "no such file or folder: " + (root / "absent.txt").string());
  fs::remove_all(root);
}

TEST(FontBakeScan, TakesOnlyTheLiteralsOfCppSources) {
  // The non-ASCII characters each source gives; the rest of the code is ASCII.
  const struct {
    const char* code;
    const char32_t* wanted;
  } cases[] = {
      {"int 名字 = 0;  // 注释\nauto s = \"显示\";", U"显示"},
      {"/* 块\n注 */ f(\"字\"); /* \"假\" */", U"字"},
      {"auto r = R\"x(原\"文)x\"; // 后", U"原文"},
      {"auto q = u8R\"(甲)\"; 乙", U"甲"},
      {"\"a\\\"令\" 外 \"牌\"", U"令牌"},
      {"c = U\'兵\'; n = 1\'000; s = \"粮\"; 草", U"兵粮"},
      {"const char* open = \"未完\n下行", U"未完"},
  };
  // The rows are the places where a simple search for quotes goes wrong. In the fifth the escaped
  // quote does not end the literal, so 令 is inside and 外 outside. In the sixth the mark in 1'000
  // separates digits; read as the start of a character literal it would upset the reading of "粮".
  // A raw string goes on past a quote until its own closing mark, and an unfinished literal stops
  // at the end of its line, which leaves 下行 out.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    CodePointSources set;
    collectText(cppLiteralText(c.code), "t.cpp", set);
    std::u32string found;
    for (const auto& [cp, source] : set) found += cp;
    std::u32string wanted(c.wanted);
    // Sorted to match the ascending order in which the map gives its keys.
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(found, wanted);
  }
}

// Holds one font for the whole suite, so the file is loaded once and not for each test. It sits
// behind a pointer so that TearDownTestSuite decides when it is freed, and in an optional so that
// a failed load can be reported with its error text.
class FontBakeAtlas : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    font_ = new std::optional<FontFile>(FontFile::load(SANGUO_CJK_FONT, 0, error));
    ASSERT_TRUE(font_->has_value()) << error << " (install fonts-wqy-microhei)";
  }
  static void TearDownTestSuite() {
    delete font_;
    font_ = nullptr;
  }
  // Relies on SetUpTestSuite having found a font: both the pointer and the optional are
  // dereferenced unchecked.
  static const FontFile& font() { return **font_; }

  // Gives each code point once and in ascending order, as the map holds them.
  static std::vector<char32_t> keysOf(const CodePointSources& set) {
    std::vector<char32_t> keys;
    for (const auto& [cp, source] : set) keys.push_back(cp);
    return keys;
  }

  static std::optional<FontFile>* font_;
};
std::optional<FontFile>* FontBakeAtlas::font_ = nullptr;

TEST_F(FontBakeAtlas, HoldsEveryCollectedCodePointTheFontHasAndSurvivesTheFile) {
  CodePointSources set = builtInCodePoints();
  // Ordinary text, a four-byte ideograph and an emoji, which this font is not expected to have.
  collectText("主城升级：金币×100，粮草…开战！\xF0\xA0\xAE\xB7\xF0\x9F\x98\x80", "t", set);
  const std::vector<char32_t> wanted = keysOf(set);

  const BakeResult baked = bakeAtlas(font(), wanted, {});
  ASSERT_TRUE(baked.ok);
  for (char32_t cp : wanted) {
    // Glyph index 0 is a font's own missing glyph. Each wanted code point must therefore end up in
    // exactly one place: in the atlas when the font has it, in the missing list when it does not.
    const bool inFont = font().glyphIndex(cp) != 0;
    const bool reportedMissing =
        std::find(baked.missing.begin(), baked.missing.end(), cp) != baked.missing.end();
    EXPECT_EQ(baked.atlas.find(cp) != nullptr, inFont) << "U+" << std::hex << std::uint32_t{cp};
    EXPECT_EQ(reportedMissing, !inFont) << "U+" << std::hex << std::uint32_t{cp};
  }
  EXPECT_EQ(missingCodePoints(font(), wanted), baked.missing) << "--check and the bake disagree";
  EXPECT_NE(baked.atlas.find(U'开'), nullptr);
  EXPECT_NE(std::find(baked.missing.begin(), baked.missing.end(), U'\U0001F600'),
            baked.missing.end());

  std::string error;
  // The round trip must lose nothing, so the header values, the texels and then each glyph record
  // are compared with what was baked.
  const auto read = parseGlyphAtlas(encodeGlyphAtlas(baked.atlas), &error);
  ASSERT_TRUE(read.has_value()) << error;
  EXPECT_EQ(read->width, baked.atlas.width);
  EXPECT_EQ(read->height, baked.atlas.height);
  // No height was passed to bakeAtlas, so 32 is what the default settings give.
  EXPECT_EQ(read->pixelHeight, 32);
  EXPECT_FLOAT_EQ(read->ascent, baked.atlas.ascent);
  EXPECT_FLOAT_EQ(read->descent, baked.atlas.descent);
  EXPECT_EQ(read->texels, baked.atlas.texels);
  ASSERT_EQ(read->glyphs.size(), baked.atlas.glyphs.size());
  for (std::size_t i = 0; i < read->glyphs.size(); ++i) {
    const GlyphMetrics& a = read->glyphs[i];
    const GlyphMetrics& b = baked.atlas.glyphs[i];
    EXPECT_TRUE(a.codePoint == b.codePoint && a.x == b.x && a.y == b.y && a.width == b.width &&
                a.height == b.height && a.bearingX == b.bearingX && a.bearingY == b.bearingY &&
                a.advance == b.advance)
        << "record " << i;
  }
}

TEST_F(FontBakeAtlas, GlyphsSitInSeparateRectanglesThatHoldAllTheInk) {
  CodePointSources set = builtInCodePoints();
  collectText("兵营武器库马厩投石车将军刘备关羽张飞赵云诸葛亮曹操孙权", "t", set);
  const BakeResult baked = bakeAtlas(font(), keysOf(set), {});
  ASSERT_TRUE(baked.ok);
  const GlyphAtlas& atlas = baked.atlas;

  // Owner of every texel, padding included: two glyphs may neither overlap nor touch.
  std::vector<int> owner(atlas.texels.size(), -1);
  for (std::size_t i = 0; i < atlas.glyphs.size(); ++i) {
    const GlyphMetrics& g = atlas.glyphs[i];
    // A glyph without ink, such as the space, has no rectangle and claims no texels.
    if (g.width == 0) continue;
    ASSERT_LE(g.x + g.width, atlas.width);
    ASSERT_LE(g.y + g.height, atlas.height);
    int ink = 0;
    // The walk goes one texel beyond the rectangle to the right and below, to claim the padding
    // too. A glyph at column 0 with width 10 claims columns 0 to 10, so a neighbour on its right
    // may start at 11 but not at 10. At the atlas's edge std::min cuts the extra row or column
    // off.
    for (int y = g.y; y < std::min<int>(g.y + g.height + 1, atlas.height); ++y) {
      for (int x = g.x; x < std::min<int>(g.x + g.width + 1, atlas.width); ++x) {
        int& o = owner[std::size_t(y) * atlas.width + x];
        ASSERT_EQ(o, -1) << "U+" << std::hex << std::uint32_t{g.codePoint}
                         << " touches another glyph";
        o = static_cast<int>(i);
        // The padding is claimed but not added up, so ink there cannot make an empty rectangle
        // pass.
        if (x < g.x + g.width && y < g.y + g.height)
          ink += atlas.texels[std::size_t(y) * atlas.width + x];
      }
    }
    EXPECT_GT(ink, 0) << "U+" << std::hex << std::uint32_t{g.codePoint}
                      << " has an empty rectangle";
  }
  for (std::size_t t = 0; t < atlas.texels.size(); ++t) {
    if (owner[t] == -1) {
      ASSERT_EQ(atlas.texels[t], 0) << "ink outside every glyph at " << t;
    }
  }

  // A space draws nothing yet must be present, or words would run together: the pen still has to
  // move on.
  const GlyphMetrics* space = atlas.find(U' ');
  ASSERT_NE(space, nullptr);
  EXPECT_EQ(space->width, 0);
  EXPECT_GT(space->advance, 0);
  const GlyphMetrics* bing = atlas.find(U'兵');
  ASSERT_NE(bing, nullptr);
  EXPECT_GT(bing->bearingY, 0);
  EXPECT_LE(bing->bearingY, atlas.ascent + 1);
  // Ideographs are set solid: the pen moves on by at least the ink's width, within the line height.
  EXPECT_GE(bing->advance, bing->width);
  EXPECT_LE(bing->advance, atlas.pixelHeight);
}

// Fewer coverage steps move each texel to its nearest step and nothing else: the glyphs sit
// where they did, empty stays empty, full stays full, and no texel moves by more than half
// a step.
TEST_F(FontBakeAtlas, FewerCoverageStepsRoundEachTexelToItsNearestStep) {
  CodePointSources set = builtInCodePoints();
  collectText("开始游戏剧情对话", "t", set);
  const BakeResult full = bakeAtlas(font(), keysOf(set), {});
  BakeSettings sixteen;
  sixteen.levels = 16;
  const BakeResult lean = bakeAtlas(font(), keysOf(set), sixteen);
  ASSERT_TRUE(full.ok && lean.ok);
  ASSERT_EQ(full.atlas.texels.size(), lean.atlas.texels.size());
  ASSERT_EQ(full.atlas.glyphs.size(), lean.atlas.glyphs.size());
  std::vector<int> used;
  bool sawPartial = false;
  for (std::size_t t = 0; t < full.atlas.texels.size(); ++t) {
    const int was = full.atlas.texels[t], now = lean.atlas.texels[t];
    // Sixteen levels leave 15 steps between 0 and 255, each 255 / 15 = 17 wide, so a stored value
    // is a multiple of 17. A texel of 100 becomes 102, which is 2 away, and not 85, which is 15
    // away.
    EXPECT_EQ(now % 17, 0) << "texel " << t << " is between steps: " << now;
    // Half a step is 8.5, rounded up here to a whole number.
    EXPECT_LE(std::abs(now - was), 9) << "texel " << t << " moved from " << was;
    if (was == 0 || was == 255) {
      EXPECT_EQ(now, was) << "texel " << t;
    }
    // Texels at 0 or 255 already lie on a step, so without a partly covered one the comparison
    // would prove nothing about rounding.
    sawPartial |= was != 0 && was != 255;
  }
  EXPECT_TRUE(sawPartial) << "the glyphs have no edges to round";
  for (std::size_t i = 0; i < full.atlas.glyphs.size(); ++i) {
    EXPECT_EQ(full.atlas.glyphs[i].x, lean.atlas.glyphs[i].x);
    EXPECT_EQ(full.atlas.glyphs[i].y, lean.atlas.glyphs[i].y);
  }
}

TEST_F(FontBakeAtlas, ThreeThousandIdeographsFitTheSmallestTextureLimitOfPhones) {
  std::vector<char32_t> ideographs;
  // Code points the font lacks are skipped. The loop ends when 3000 are found, so the font must
  // hold that many from U+4E00 upward.
  for (char32_t cp = 0x4E00; ideographs.size() < 3000; ++cp)
    if (font().glyphIndex(cp) != 0) ideographs.push_back(cp);
  const BakeResult baked = bakeAtlas(font(), ideographs, {});
  ASSERT_TRUE(baked.ok);
  EXPECT_LE(baked.atlas.width, 2048);
  EXPECT_LE(baked.atlas.height, 2048);
  EXPECT_EQ(baked.atlas.glyphs.size(), 3000u);
}

TEST(FontBakeFormat, RejectsDamagedFiles) {
  GlyphAtlas atlas;
  atlas.pixelHeight = 32;
  atlas.width = 4;
  atlas.height = 4;
  atlas.texels.assign(16, 7);
  // Two glyphs of 2 by 2 in opposite corners of a 4 by 4 atlas, in code point order. B ends
  // exactly at the edge, 2 + 2 = 4.
  atlas.glyphs = {{U'A', 0, 0, 2, 2, 0, 2, 3.0f}, {U'B', 2, 2, 2, 2, 0, 2, 3.0f}};
  const std::vector<std::uint8_t> good = encodeGlyphAtlas(atlas);
  // Pins the layout that the byte offsets below rely on: the header, two records, then one byte
  // for each of the 16 texels.
  ASSERT_EQ(good.size(), GLYPH_ATLAS_HEADER_SIZE + 2 * GLYPH_ATLAS_RECORD_SIZE + 16);
  ASSERT_TRUE(parseGlyphAtlas(good).has_value());

  // Works on a copy of the good bytes, so each damaged case differs from a valid file by one edit.
  const auto damaged = [&](auto change) {
    std::vector<std::uint8_t> bytes = good;
    change(bytes);
    return bytes;
  };
  const std::size_t second = GLYPH_ATLAS_HEADER_SIZE + GLYPH_ATLAS_RECORD_SIZE;
  // Writing 'A' over the start of the second record makes two records for A, so equal code points
  // count as out of order too. The last case changes one byte so that B reaches to 5 in an atlas
  // of 4.
  const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
      {"empty", {}},
      {"bad magic", damaged([](auto& b) { b[0] = 'X'; })},
      {"newer version", damaged([](auto& b) { b[4] = 2; })},
      {"texels cut short", damaged([](auto& b) { b.pop_back(); })},
      {"trailing bytes", damaged([](auto& b) { b.push_back(0); })},
      {"glyph count past the records", damaged([](auto& b) { b[12] = 3; })},
      {"records out of order", damaged([&](auto& b) { b[second] = 'A'; })},
      {"rectangle past the edge", damaged([&](auto& b) { b[second + 4] = 3; })},
  };
  for (const auto& [name, bytes] : cases) {
    std::string error;
    EXPECT_FALSE(parseGlyphAtlas(bytes, &error).has_value()) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
}

}  // namespace
}  // namespace fontbake
