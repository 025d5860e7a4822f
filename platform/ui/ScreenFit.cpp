/*
 * Computes the scale and centring offset that place the design canvas on a screen.
 */
#include "platform/ui/ScreenFit.h"

#include <algorithm>

namespace engine::ui {

ScreenFit ScreenFit::forScreen(glm::vec2 screenPixels, glm::vec2 design) {
  ScreenFit fit;
  if (!(screenPixels.x > 0) || !(screenPixels.y > 0) || !(design.x > 0) || !(design.y > 0)) {
    return fit;  // a minimised window: keep the design size
  }
  fit.screenSize = screenPixels;
  // On a 1334 x 1334 screen the height limits the scale to 1, giving offset (292, -145); a canvas
  // lower than 1334 uses its own height.
  float minHeight = std::min(MIN_VISIBLE_HEIGHT, design.y);
  fit.scale = std::min(screenPixels.x / design.x, screenPixels.y / minHeight);
  fit.offset = (screenPixels - design * fit.scale) * 0.5f;
  return fit;
}

}  // namespace engine::ui
