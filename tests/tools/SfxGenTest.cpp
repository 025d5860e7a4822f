/*
 * Checks the synthesised clips and the WAV encoder. The clip tests walk the catalogue and look up
 * samples rendered once per suite, in a static map keyed by clip name, then measure loudness,
 * length, edges and repeatability. The encoder test stands apart: it encodes six chosen samples
 * and reads header fields and data back from the raw bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/sfxgen/Clips.h"
#include "tools/sfxgen/Wav.h"

namespace sfxgen {
namespace {

constexpr double FULL_SCALE = 32767.0;

class SfxGenClips : public ::testing::Test {
 protected:
  // Rendered once: the music alone takes a noticeable fraction of a second.
  static void SetUpTestSuite() {
    // Keyed by name, so names must be unique in the catalogue: a second recipe of the same name
    // would overwrite the first one's samples.
    rendered_ = new std::map<std::string, std::vector<std::int16_t>>;
    for (const ClipRecipe& clip : clipCatalog()) (*rendered_)[clip.name] = renderClip(clip);
  }
  static void TearDownTestSuite() {
    delete rendered_;
    rendered_ = nullptr;
  }
  static const std::vector<std::int16_t>& samples(const ClipRecipe& clip) {
    // at() throws for a name that was not rendered, where operator[] would quietly add an empty
    // clip.
    return rendered_->at(clip.name);
  }
  static std::map<std::string, std::vector<std::int16_t>>* rendered_;
};
std::map<std::string, std::vector<std::int16_t>>* SfxGenClips::rendered_ = nullptr;

TEST_F(SfxGenClips, EveryClipIsAudibleUnclippedAndOfAFittingLength) {
  for (const ClipRecipe& clip : clipCatalog()) {
    const auto& s = samples(clip);
    ASSERT_FALSE(s.empty()) << clip.name;
    double sumSquares = 0;
    int peak = 0;
    for (std::int16_t v : s) {
      // Summed as double: a near full-scale sample squares to about 1.07e9, so three of them would
      // already overflow an int.
      sumSquares += double(v) * v;
      peak = std::max(peak, std::abs(int(v)));
    }
    const double rms = std::sqrt(sumSquares / double(s.size())) / FULL_SCALE;
    const double seconds = double(s.size()) / SAMPLE_RATE;
    EXPECT_GT(rms, 0.03) << clip.name;
    // A sample on either rail means the normaliser let the signal clip.
    EXPECT_LT(peak, 32767) << clip.name;
    // 0.4 of full scale is 13106.8, so the loudest sample must reach 13107.
    EXPECT_GT(peak, 0.4 * FULL_SCALE) << clip.name;
    if (clip.name == "背景音乐") {
      EXPECT_GE(seconds, 20.0);
      EXPECT_LE(seconds, 30.0);
    } else {
      EXPECT_GE(seconds, 0.05) << clip.name;
      EXPECT_LE(seconds, 3.0) << clip.name;
    }
  }
}

TEST_F(SfxGenClips, OneShotsStartAndEndSilentAndLoopsJoinWithoutAClick) {
  for (const ClipRecipe& clip : clipCatalog()) {
    const auto& s = samples(clip);
    // Two samples are the least that make a step; with fewer, the division by size - 1 below would
    // have no valid divisor.
    ASSERT_GE(s.size(), 2u);
    if (clip.loop) {
      EXPECT_LE(std::abs(int(s.back()) - int(s.front())), 0.01 * FULL_SCALE) << clip.name;
      // The step across the seam should be no rougher than the clip's own steps.
      double stepSquares = 0;
      for (std::size_t i = 1; i < s.size(); ++i)
        stepSquares += std::pow(double(s[i]) - s[i - 1], 2);
      const double rmsStep = std::sqrt(stepSquares / double(s.size() - 1));
      // The extra 1 leaves room for rounding in very smooth clips. With an rms step of 40 the seam
      // may jump by up to 121.
      EXPECT_LE(std::abs(double(s.front()) - s.back()), 3 * rmsStep + 1) << clip.name;
    } else {
      EXPECT_LE(std::abs(int(s.front())), 0.01 * FULL_SCALE) << clip.name;
      EXPECT_LE(std::abs(int(s.back())), 0.01 * FULL_SCALE) << clip.name;
    }
  }
}

TEST_F(SfxGenClips, RenderingAgainGivesTheSameSamples) {
  for (const ClipRecipe& clip : clipCatalog())
    EXPECT_EQ(renderClip(clip), samples(clip)) << clip.name;
}

std::uint32_t readLe(const std::vector<std::uint8_t>& b, std::size_t at, int size) {
  std::uint32_t v = 0;
  // Starts at the highest byte and shifts down to the lowest: bytes 34 12 give 0x12, then 0x1234.
  for (int i = size - 1; i >= 0; --i) v = (v << 8) | b[at + std::size_t(i)];
  return v;
}

TEST(SfxGenWav, HeaderDescribesSixteenBitMonoPcmAndTheSamplesFollowLittleEndian) {
  // Both extremes and both signs are here, and 0x1234 has two different bytes, so a swapped byte
  // order would show.
  const std::vector<std::int16_t> samples = {0, 1, -1, 32767, -32768, 0x1234};
  const std::vector<std::uint8_t> wav = encodeWav(samples, 22050);
  // Fatal on a mismatch, because the reads below index the bytes unchecked. Six samples make 44 +
  // 12 = 56 bytes.
  ASSERT_EQ(wav.size(), 44u + 2 * samples.size());
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  EXPECT_EQ(readLe(wav, 4, 4), wav.size() - 8);
  EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(readLe(wav, 16, 4), 16u);     // format block size
  EXPECT_EQ(readLe(wav, 20, 2), 1u);      // PCM
  EXPECT_EQ(readLe(wav, 22, 2), 1u);      // channels
  EXPECT_EQ(readLe(wav, 24, 4), 22050u);  // sample rate
  EXPECT_EQ(readLe(wav, 28, 4), 44100u);  // bytes per second
  EXPECT_EQ(readLe(wav, 32, 2), 2u);      // block align
  EXPECT_EQ(readLe(wav, 34, 2), 16u);     // bits per sample
  EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
  EXPECT_EQ(readLe(wav, 40, 4), 2 * samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i)
    EXPECT_EQ(static_cast<std::int16_t>(readLe(wav, 44 + 2 * i, 2)), samples[i]) << i;
}

}  // namespace
}  // namespace sfxgen
