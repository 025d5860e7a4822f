/*
 * Checks decodeWav against files assembled in memory with the wavbytes helpers. One table pairs
 * good files with the exact 16-bit samples they must give, a second lists broken files that must
 * give no clip and a filled error text, and a last case cuts one good file at each possible
 * length.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/audio/device/WavDecoder.h"
#include "tests/audio/WavBytes.h"

using engine::decodeWav;
using engine::PcmClip;
using namespace wavbytes;

namespace {

// Copies the bits of each float into an integer, so that put fixes the byte order in the file
// whatever the host uses.
std::string floatBytes(std::initializer_list<float> values) {
  std::string b;
  for (float v : values) {
    std::uint32_t raw = 0;
    std::memcpy(&raw, &v, 4);
    put(b, raw, 4);
  }
  return b;
}

struct GoodCase {
  const char* name;
  std::string file;
  int channels;
  int rate;
  std::vector<std::int16_t> samples;
};

}  // namespace

TEST(WavDecoder, ConvertsEverySupportedFormatTo16Bit) {
  // Expected values by hand: 8-bit 0xFF gives (255 - 128) * 256 = 32512; 24-bit 56 34 12 is
  // 0x123456 and keeps 0x1234; float 0.5 * 32767 rounds to 16384, and 2.0 is held at 32767. In the
  // torn case a stereo frame takes 4 bytes, so 6 bytes hold one frame.
  const GoodCase cases[] = {
      {"16-bit mono",
       riff(chunk("fmt ", fmtBody(1, 1, 22050, 16)) +
            chunk("data", pcm16({0, 1000, -1000, 32767, -32768}))),
       1,
       22050,
       {0, 1000, -1000, 32767, -32768}},
      {"8-bit unsigned",
       riff(chunk("fmt ", fmtBody(1, 1, 8000, 8)) + chunk("data", std::string("\x80\xFF\x00", 3))),
       1,
       8000,
       {0, 32512, -32768}},
      {"24-bit stereo keeps the top bits",
       riff(chunk("fmt ", fmtBody(1, 2, 44100, 24)) +
            chunk("data", std::string("\x56\x34\x12\x00\x00\x80", 6))),
       2,
       44100,
       {0x1234, -32768}},
      {"32-bit float, clipped",
       riff(chunk("fmt ", fmtBody(3, 1, 48000, 32)) +
            chunk("data", floatBytes({0.5f, -1.0f, 2.0f}))),
       1,
       48000,
       {16384, -32767, 32767}},
      {"extensible header",
       riff(chunk("fmt ", fmtBody(0, 2, 22050, 16, 1)) + chunk("data", pcm16({7, -7}))),
       2,
       22050,
       {7, -7}},
      {"odd-sized chunks before the data are skipped with their padding",
       riff(chunk("LIST", "abc") + chunk("fmt ", fmtBody(1, 1, 22050, 16)) + chunk("junk", "x") +
            chunk("data", pcm16({5, 6}))),
       1,
       22050,
       {5, 6}},
      {"a torn last frame is dropped",
       riff(chunk("fmt ", fmtBody(1, 2, 22050, 16)) + chunk("data", pcm16({1, 2, 3}))),
       2,
       22050,
       {1, 2}},
  };
  for (const GoodCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    std::optional<PcmClip> clip = decodeWav(c.file, &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->channels, c.channels);
    EXPECT_EQ(clip->sampleRate, c.rate);
    EXPECT_EQ(clip->samples, c.samples);
  }
}

TEST(WavDecoder, RefusesBrokenFilesWithAReason) {
  const std::string fmt = chunk("fmt ", fmtBody(1, 1, 22050, 16));
  const std::string good = riff(fmt + chunk("data", pcm16({1, 2, 3, 4})));
  std::string lyingSize = good;
  // The file has 52 bytes: 12 of RIFF header, 24 of fmt chunk, 16 of data chunk. Index 40 is the
  // low byte of the data size, which goes from 8 to 100.
  lyingSize[good.size() - 8 - 4] = 100;  // the data chunk claims more than the file holds
  std::string badBlock = fmtBody(1, 1, 22050, 16);
  // Byte 12 of the fmt body is the low byte of the block size; 16-bit mono needs 2 there.
  badBlock[12] = 4;
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"text", "this is not a sound, just some words"},
      {"RIFF of another kind", "RIFF" + std::string(4, '\0') + "AVI LIST"},
      {"cut inside the header", good.substr(0, 30)},
      {"cut inside the samples", good.substr(0, good.size() - 3)},
      {"data size past the end", lyingSize},
      {"data before fmt", riff(chunk("data", pcm16({1})) + fmt)},
      {"no data", riff(fmt)},
      {"no fmt", riff(chunk("LIST", "abcd"))},
      {"no samples", riff(fmt + chunk("data", ""))},
      {"compressed (ADPCM)", riff(chunk("fmt ", fmtBody(2, 1, 22050, 4)) + chunk("data", "ab"))},
      {"three channels", riff(chunk("fmt ", fmtBody(1, 3, 22050, 16)) + chunk("data", "abcdef"))},
      {"block size disagrees", riff(chunk("fmt ", badBlock) + chunk("data", "ab"))},
      {"zero sample rate", riff(chunk("fmt ", fmtBody(1, 1, 0, 16)) + chunk("data", "ab"))},
      {"short fmt", riff(chunk("fmt ", "abcd") + chunk("data", "ab"))},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    std::string error;
    EXPECT_FALSE(decodeWav(bytes, &error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(WavDecoder, NoCutOfAFileDecodes) {
  const std::string good =
      riff(chunk("fmt ", fmtBody(1, 2, 22050, 16, 1)) + chunk("data", pcm16({1, 2, 3, 4, 5, 6})));
  // The whole file must decode first, otherwise the failures below would prove nothing about the
  // cuts. The extensible header puts cuts inside the extension too, and a cut at 76 of the 80
  // bytes leaves whole frames but less than the data chunk states.
  ASSERT_TRUE(decodeWav(good));
  for (std::size_t n = 0; n < good.size(); ++n) {
    EXPECT_FALSE(decodeWav(good.substr(0, n))) << "cut to " << n << " bytes";
  }
}
