// fontbake: bakes the glyph atlas of every character the game's texts use.
//
//   fontbake [--font FILE] [--face N] [--size PX] [--width W] [--levels L] --out PREFIX INPUT...
//       writes PREFIX.glyphs (the renderer's file, see GlyphAtlasFormat.h) and PREFIX.png
//   fontbake [--font FILE] [--face N] --check INPUT...
//       lists the characters the font lacks, with the file each was first seen in;
//       exits 1 when there is any
//
// INPUTs are files (read whatever their extension) and folders (walked for .json .txt
// .xml .cpp .h).
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "AtlasBaker.h"
#include "AtlasFile.h"
#include "InputScan.h"

namespace {

// Spreads the code point's bits over one to four bytes: the lead byte's top bits tell the length,
// and each byte after it carries six bits under the mark 0x80. U+00D7 takes the second branch and
// becomes C3 97. The value itself is not checked here, so callers pass real code points, such as
// those that decodeUtf8 lets through.
std::string encodeUtf8(char32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

// Each entry of `missing` must be a key of `sources`, because at() throws on an unknown key. Both
// calls in main keep this by taking the code point list from the keys of that same map.
void reportMissing(const std::vector<char32_t>& missing, const fontbake::CodePointSources& sources,
                   std::FILE* to) {
  for (char32_t cp : missing) {
    std::fprintf(to, "missing U+%04X %s (first in %s)\n", static_cast<unsigned>(cp),
                 encodeUtf8(cp).c_str(), sources.at(cp).c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Bakes the glyph atlas of every character found in the game's texts"};
  std::string fontPath = SANGUO_CJK_FONT;
  int face = 0;
  fontbake::BakeSettings settings;
  std::string outPrefix;
  bool check = false;
  std::vector<std::string> inputs;
  // Options are bound by reference and the defaults shown in the help are captured here, so the
  // variables need their starting values before this point.
  app.add_option("--font", fontPath, "TrueType font or collection")->capture_default_str();
  app.add_option("--face", face, "face index inside a collection")->capture_default_str();
  app.add_option("--size", settings.pixelHeight, "pixel height")
      ->capture_default_str()
      ->check(CLI::Range(8, 256));
  app.add_option("--width", settings.width, "atlas width; 0 chooses")->check(CLI::Range(0, 16384));
  app.add_option("--levels", settings.levels, "coverage steps kept")
      ->capture_default_str()
      ->check(CLI::Range(2, 256));
  app.add_option("--out", outPrefix, "output prefix: writes PREFIX.glyphs and PREFIX.png");
  app.add_flag("--check", check, "only list the characters the font lacks");
  app.add_option("inputs", inputs, "files and folders to scan")->required();
  // On a bad argument, and also for --help, this macro returns from main with the parser's own
  // exit code, so nothing below it runs.
  CLI11_PARSE(app, argc, argv);
  // The parser cannot simply mark --out as required, since --check runs without it. Exit code 2
  // stands for a run that could not start, 1 for one that failed or found something missing.
  if (!check && outPrefix.empty()) {
    std::fprintf(stderr, "fontbake: --out is required unless --check is given\n");
    return 2;
  }

  std::string error;
  auto font = fontbake::FontFile::load(fontPath, face, error);
  if (!font) {
    std::fprintf(stderr, "fontbake: %s\n", error.c_str());
    return 2;
  }

  // The built-in set goes in first because collectText keeps the earliest source: a × that also
  // occurs in a text file stays listed as "built-in".
  fontbake::CodePointSources sources = fontbake::builtInCodePoints();
  std::vector<std::string> scanErrors;
  fontbake::scanInputs({inputs.begin(), inputs.end()}, sources, scanErrors);
  // An unreadable input does not stop the run, but under --check it still turns the exit code to
  // 1.
  for (const std::string& e : scanErrors) std::fprintf(stderr, "fontbake: %s\n", e.c_str());
  std::vector<char32_t> codePoints;
  // Map keys come out in ascending order and without duplicates.
  for (const auto& [cp, source] : sources) codePoints.push_back(cp);

  if (check) {
    const std::vector<char32_t> missing = fontbake::missingCodePoints(*font, codePoints);
    reportMissing(missing, sources, stdout);
    std::printf("%zu characters, %zu missing from %s\n", codePoints.size(), missing.size(),
                fontPath.c_str());
    return missing.empty() && scanErrors.empty() ? 0 : 1;
  }

  const fontbake::BakeResult baked = fontbake::bakeAtlas(*font, codePoints, settings);
  if (!baked.ok) {
    std::fprintf(stderr, "fontbake: the glyphs do not fit an atlas %d texels wide\n",
                 settings.width);
    return 1;
  }
  // Characters the font lacks do not fail a bake; they are only listed on stderr, whereas --check
  // prints them to stdout as its result.
  reportMissing(baked.missing, sources, stderr);
  const fontbake::GlyphAtlas& atlas = baked.atlas;
  if (atlas.height > fontbake::MAX_AUTO_ATLAS_WIDTH) {
    std::fprintf(stderr,
                 "fontbake: warning: atlas is %d texels tall, more than some phones can load\n",
                 atlas.height);
  }
  // The PNG is attempted only once the .glyphs file is written, so a failure on the PNG leaves the
  // new .glyphs file on disk.
  if (!fontbake::writeBytes(outPrefix + ".glyphs", fontbake::encodeGlyphAtlas(atlas)) ||
      !fontbake::writeBytes(outPrefix + ".png", fontbake::encodeAtlasPng(atlas))) {
    std::fprintf(stderr, "fontbake: cannot write %s.glyphs / .png\n", outPrefix.c_str());
    return 1;
  }
  std::printf("%zu glyphs (%zu missing) at %d px in %dx%d -> %s.glyphs\n", atlas.glyphs.size(),
              baked.missing.size(), settings.pixelHeight, atlas.width, atlas.height,
              outPrefix.c_str());
  return 0;
}
