#pragma once
// A filled rectangle, optionally with rounded corners (a radius of half the height draws a
// pill, of half a square's side a disc).
#include "platform/ui/GObject.h"

namespace engine::ui {

class GGraph : public GObject {
 public:
  GGraph();

  [[nodiscard]] glm::vec4 color() const { return color_; }
  void setColor(glm::vec4 color) { color_ = color; }
  [[nodiscard]] float cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(float radius) { cornerRadius_ = radius; }

 private:
  glm::vec4 color_{1.0f};
  float cornerRadius_ = 0.0f;
};

}  // namespace engine::ui
