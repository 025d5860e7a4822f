#pragma once
// The on-screen joystick as the game sees it. While held, it moves its target node on the
// ground plane at moveSpeed in the direction of the deflection as seen from the camera
// (through the move query: blocked by the ground's edge, obstacles and other units),
// and fires onMove every frame; letting go fires onRelease once. The front ends (touch,
// mouse, keys) and `sanguo sim` scripts feed it through hold() and release().
#include <glm/glm.hpp>

#include "platform/reflect/Reflect.h"
#include "platform/scene/SceneEvent.h"

namespace engine {

class Joystick : public Component {
  ENGINE_COMPONENT(Joystick)
 public:
  float moveSpeed = 15.0f;  ///< world units per second of the moved node
  Ref<GameObject> target;   ///< the node it moves (the hero)
  Ref<GameObject> camera;   ///< whose view turns the deflection; world axes when unset
  SceneEvent onMove;
  SceneEvent onRelease;

  /// The thumb holds the stick at this deflection (each axis -1..1, y up on the screen).
  void hold(const glm::vec2& deflection);
  void release();
  [[nodiscard]] bool held() const { return held_; }
  [[nodiscard]] glm::vec2 deflection() const { return deflection_; }
  /// The full deflection that walks the target along a world direction on the ground (the
  /// inverse of the camera's turn); zero for no direction.
  [[nodiscard]] glm::vec2 deflectionToward(glm::vec3 worldDirection) const;

  /// The one joystick the input devices drive.
  static inline Ref<Joystick> Ptr;

  void onCreate() override;
  /// Switched off, it moves nothing, but a thumb that stays on the screen is still held
  /// when it is switched on again (the hero's lock after a death).
  void onUpdate() override;

 private:
  /// Screen up and screen right on the ground: the camera's forward flattened, or the world
  /// axes without a camera.
  void groundAxes(glm::vec3& forward, glm::vec3& right) const;

  glm::vec2 deflection_{0.0f};
  bool held_ = false;
};

}  // namespace engine
