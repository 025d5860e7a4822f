#pragma once
// How the portrait design canvas (750 x 1624 design pixels) sits on a real screen. It is
// fitted by width and centred: one design pixel is screenWidth / 750 real pixels, and the
// canvas's centre is the screen's centre, so a taller screen shows more than 1624 design
// pixels of height (above and below the canvas) and a shorter one less. A screen so wide
// that fewer than MIN_VISIBLE_HEIGHT design pixels would show is fitted by that height
// instead, and then shows more than 750 design pixels of width, centred the same way.
// UI made full-screen covers exactly the visible part, in design pixels.
#include <glm/glm.hpp>

#include "platform/ui/UiDrawList.h"

namespace engine::ui {

/// The least design height shown (a 9:16 phone) before the fit turns to the height.
inline constexpr float MIN_VISIBLE_HEIGHT = 1334.0f;

struct ScreenFit {
  glm::vec2 screenSize{DESIGN_WIDTH, DESIGN_HEIGHT};  ///< real pixels
  float scale = 1.0f;                                 ///< real pixels per design pixel
  glm::vec2 offset{0.0f};  ///< real pixels from the screen's top left to the design origin

  [[nodiscard]] static ScreenFit forScreen(glm::vec2 screenPixels,
                                           glm::vec2 design = {DESIGN_WIDTH, DESIGN_HEIGHT});
  [[nodiscard]] glm::vec2 toDesign(glm::vec2 screenPixels) const {
    return (screenPixels - offset) / scale;
  }
  [[nodiscard]] glm::vec2 toScreen(glm::vec2 design) const { return design * scale + offset; }
  /// The screen's top left in design pixels (negative when more than the canvas shows).
  [[nodiscard]] glm::vec2 visibleOrigin() const { return toDesign({0.0f, 0.0f}); }
  [[nodiscard]] glm::vec2 visibleSize() const { return screenSize / scale; }
};

}  // namespace engine::ui
