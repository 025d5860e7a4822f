#pragma once
// The touch (and mouse) face of the hero's joystick: it appears where the thumb goes down,
// its knob follows the drag, and a drag past the rim pulls the base along so the thumb never
// has to come back. Deflection is the knob's offset over the radius, y up the screen.
#include <glm/glm.hpp>
#include <vector>

#include "platform/ui/UiDrawList.h"

namespace engine {

class JoystickTouch {
 public:
  static constexpr float RADIUS = 110.0f;  ///< design pixels from the centre to the rim
  static constexpr float KNOB_RADIUS = 52.0f;

  /// Takes the pointer when there is a joystick to drive; false leaves it to others.
  bool press(int pointerId, glm::vec2 designPoint);
  void drag(glm::vec2 designPoint);
  void lift();
  /// Held as a thumb already was (a replay taking up a recorded session after a scene load).
  void resume(int pointerId, glm::vec2 base, glm::vec2 knob) {
    active_ = true;
    pointer_ = pointerId;
    base_ = base;
    knob_ = knob;
  }

  [[nodiscard]] bool active() const { return active_; }
  [[nodiscard]] int pointer() const { return pointer_; }
  [[nodiscard]] glm::vec2 base() const { return base_; }
  [[nodiscard]] glm::vec2 knob() const { return knob_; }
  /// The base and the knob as screen UI, while the thumb is down.
  void appendDrawCommands(std::vector<ui::DrawCommand>& out) const;

 private:
  bool active_ = false;
  int pointer_ = -1;
  glm::vec2 base_{0.0f};
  glm::vec2 knob_{0.0f};
};

}  // namespace engine
