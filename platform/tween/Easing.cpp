/*
 * Maps a tween's time fraction to its progress by closed formulas, clamping first so that input
 * outside 0..1 lands exactly on an end.
 */
#include "platform/tween/Easing.h"

namespace engine {

float applyEase(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InQuad:
      return t * t;
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::OutBack: {
      constexpr float C1 = 1.70158f, C3 = C1 + 1;
      float u = t - 1;
      // At t = 0.5, u is -0.5 and the result about 1.088, past the goal before settling.
      return 1 + C3 * u * u * u + C1 * u * u;
    }
    case Ease::OutBounce: {
      constexpr float N = 7.5625f, D = 2.75f;
      // N equals D squared, so this arc reaches 1 at t = 1 / D.
      if (t < 1 / D) return N * t * t;
      if (t < 2 / D) {
        t -= 1.5f / D;
        return N * t * t + 0.75f;
      }
      if (t < 2.5f / D) {
        t -= 2.25f / D;
        return N * t * t + 0.9375f;
      }
      t -= 2.625f / D;
      return N * t * t + 0.984375f;
    }
  }
  return t;
}

}  // namespace engine
