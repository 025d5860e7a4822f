#pragma once
// A screen area (a 2D collider) that confines gestures: a touch that starts outside it is
// not offered to the gestures masked by it.
#include <glm/glm.hpp>

#include "platform/reflect/Reflect.h"

namespace engine {

class GestureArea : public Component {
  ENGINE_COMPONENT(GestureArea)
 public:
  /// x, y of the top-left corner, width and height, in design-resolution pixels.
  glm::vec4 rect{0.0f, 0.0f, 750.0f, 1624.0f};

  [[nodiscard]] bool contains(const glm::vec2& at) const {
    return at.x >= rect.x && at.y >= rect.y && at.x <= rect.x + rect.z && at.y <= rect.y + rect.w;
  }
};

}  // namespace engine
