#include "Clips.h"

#include "Effects.h"
#include "Loops.h"

namespace sfxgen {

const std::vector<ClipRecipe>& clipCatalog() {
  // The music and the footsteps play under everything else, so they peak lower.
  static const std::vector<ClipRecipe> CLIPS = {
      {"拾取", false, 0.8f, pickupSound},
      {"交付", false, 0.6f, deliverySound},
      {"建造", false, 0.85f, buildingSound},
      {"主基地升级", false, 0.9f, baseUpgradeSound},
      {"开战", false, 0.95f, battleStartSound},
      {"攻击", false, 0.85f, attackSound},
      {"跑步", true, 0.5f, runLoop},
      {"背景音乐", true, 0.6f, musicLoop},
  };
  return CLIPS;
}

std::vector<std::int16_t> renderClip(const ClipRecipe& clip) {
  return toPcm(clip.make(), clip.peak);
}

}  // namespace sfxgen
