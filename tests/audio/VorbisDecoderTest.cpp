// The shipped clips are lossy: what the game plays must still be the clip the synthesiser
// rendered, sample for sample in length (a loop that grows by a block stutters) and close
// in shape, and a broken stream must fail cleanly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/assets/AssetStore.h"
#include "platform/audio/device/VorbisDecoder.h"
#include "tools/sfxgen/Clips.h"

using engine::PcmClip;

namespace {

std::string shippedClip(const std::string& name) {
  const auto file = std::filesystem::path(SANGUO_GENERATED_ASSET_DIR) / "Sound" / (name + ".ogg");
  return engine::AssetStore::readWholeFile(file).value_or("");
}

double rms(const std::vector<double>& v) {
  double sum = 0;
  for (double x : v) sum += x * x;
  return std::sqrt(sum / static_cast<double>(v.size()));
}

}  // namespace

TEST(VorbisDecoder, EveryShippedClipDecodesToWhatWasRendered) {
  for (const sfxgen::ClipRecipe& entry : sfxgen::clipCatalog()) {
    SCOPED_TRACE(entry.name);
    const std::vector<std::int16_t> rendered = sfxgen::renderClip(entry);
    const std::string bytes = shippedClip(entry.name);
    ASSERT_FALSE(bytes.empty()) << "the build wrote no .ogg for this clip";
    std::string why;
    const std::optional<PcmClip> clip = engine::decodeClip(bytes, &why);
    ASSERT_TRUE(clip) << why;
    EXPECT_EQ(clip->channels, 1);
    EXPECT_EQ(clip->sampleRate, sfxgen::SAMPLE_RATE);
    ASSERT_EQ(clip->samples.size(), rendered.size());

    std::vector<double> signal;
    std::vector<double> error;
    for (std::size_t i = 0; i < rendered.size(); ++i) {
      signal.push_back(rendered[i]);
      error.push_back(double(clip->samples[i]) - rendered[i]);
    }
    // Well above what an ear notices on a phone speaker; a misaligned or wrong-rate decode
    // lands near 0 dB.
    const double snr = 20 * std::log10(rms(signal) / std::max(rms(error), 1e-9));
    EXPECT_GT(snr, 12.0);

    if (entry.loop) {
      // The seam must stay as smooth as the clip's own steps, or the loop clicks each turn.
      const auto& s = clip->samples;
      std::vector<double> steps;
      for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(double(s[i]) - s[i - 1]);
      EXPECT_LE(std::abs(double(s.front()) - s.back()), 3 * rms(steps) + 1);
    }
  }
}

TEST(VorbisDecoder, BrokenStreamsFailWithAReason) {
  const std::string real = shippedClip("攻击");
  ASSERT_GT(real.size(), 400u);
  std::string scrambled = real;
  for (std::size_t i = 60; i < scrambled.size(); i += 7)
    scrambled[i] = static_cast<char>(~scrambled[i]);
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"magic only", "OggS"},
      {"magic then noise", "OggS" + std::string(300, '\x5A')},
      {"headers without audio", real.substr(0, 200)},
      {"scrambled after the first page", scrambled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    const std::optional<PcmClip> clip = engine::decodeClip(c.bytes, &why);
    EXPECT_FALSE(clip);
    EXPECT_FALSE(why.empty());
  }
  // A stream cut short keeps what arrived whole, and never more than the clip holds.
  std::string why;
  const auto whole = engine::decodeClip(real, &why);
  const auto half = engine::decodeClip(real.substr(0, real.size() / 2), &why);
  ASSERT_TRUE(whole);
  if (half) {
    EXPECT_LT(half->samples.size(), whole->samples.size());
  }
}
