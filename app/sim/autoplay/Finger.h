#pragma once
// The bot's finger on the game's screen: a tap on a point of the world, seen through the
// camera that renders now, goes down, drags once and comes up over three frames through the
// pointer router a real touch takes (the UI first, then the joystick's zone, then the
// scene's pointer hooks). The catapult's aim is one such tap on the enemy.
#include <glm/glm.hpp>
#include <optional>

#include "platform/input/PointerRouter.h"

namespace autoplay {

class Finger {
 public:
  /// Starts a tap on the world point; false when it is not on the screen, or a tap is on.
  bool tap(glm::vec3 world);
  /// Moves the tap on; called once before every frame.
  void frame();
  [[nodiscard]] bool busy() const { return step_ > 0; }

 private:
  engine::PointerRouter router_;
  glm::vec2 screen_{0.0f};  ///< framebuffer pixels
  int step_ = 0;            ///< 0 idle; then down, drag, up
};

/// Where a world point shows through the rendering camera, in framebuffer pixels; none when
/// it is behind the camera or there is no camera or screen.
[[nodiscard]] std::optional<glm::vec2> screenPointOf(glm::vec3 world);

}  // namespace autoplay
