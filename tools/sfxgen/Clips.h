#pragma once
// The clips the game plays, by the asset names it plays them under.
#include <cstdint>
#include <string>
#include <vector>

#include "Signal.h"

namespace sfxgen {

struct ClipRecipe {
  std::string name;   ///< file name without ".wav", as the game's sound assets name it
  bool loop = false;  ///< plays over and over, so its end must run into its start
  float peak = 0.9f;  ///< loudest sample as a share of full scale
  Signal (*make)() = nullptr;
};

/// Every clip, one-shots first.
[[nodiscard]] const std::vector<ClipRecipe>& clipCatalog();

/// The clip as 16-bit samples at SAMPLE_RATE, normalised to its peak.
[[nodiscard]] std::vector<std::int16_t> renderClip(const ClipRecipe& clip);

}  // namespace sfxgen
