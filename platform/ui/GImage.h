#pragma once
// A picture by asset path, stretched over the node's box and tinted by its colour. An image
// with no picture yet draws its colour as a plain rectangle, which keeps placeholders in
// sight until the art arrives.
#include <string>

#include "platform/ui/GObject.h"

namespace engine::ui {

class GImage : public GObject {
 public:
  GImage();

  [[nodiscard]] const std::string& image() const { return image_; }
  void setImage(std::string assetPath) { image_ = std::move(assetPath); }
  [[nodiscard]] glm::vec4 color() const { return color_; }
  void setColor(glm::vec4 color) { color_ = color; }
  [[nodiscard]] float cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(float radius) { cornerRadius_ = radius; }

 private:
  std::string image_;
  glm::vec4 color_{1.0f};
  float cornerRadius_ = 0.0f;
};

}  // namespace engine::ui
