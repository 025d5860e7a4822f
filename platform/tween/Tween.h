#pragma once
// Tweens: move, move along a Catmull-Rom path, rotate, local rotate, look at, scale, delay.
// They run on scaled time with out-quad easing by default, call onStep after every update
// and onComplete once, and stop silently when their object is destroyed.
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/GameObject.h"

namespace engine {

enum class Ease { Linear, OutQuad, InQuad, InOutQuad, OutBack, OutBounce };

/// A handle to a running tween; chain settings on it right after creation.
class Tween {
 public:
  Tween() = default;
  explicit Tween(uint32_t id) : id_(id) {}

  Tween& setEase(Ease ease);
  Tween& onStep(std::function<void()> fn);
  Tween& onComplete(std::function<void()> fn);
  Tween& setDelay(float seconds);
  [[nodiscard]] bool active() const;
  void kill();  ///< stops without completing

  static Tween moveTo(GameObject& o, const glm::vec3& world, float duration);
  static Tween localMoveTo(GameObject& o, const glm::vec3& local, float duration);
  /// Through every point (the first is usually the current position), in full 3D, with
  /// `resolution` samples per segment for even speed along the curve.
  static Tween path(GameObject& o, std::vector<glm::vec3> points, float duration,
                    int resolution = 10);
  static Tween rotateTo(GameObject& o, const glm::vec3& eulerDegrees, float duration);
  static Tween localRotateTo(GameObject& o, const glm::vec3& eulerDegrees, float duration);
  static Tween lookAt(GameObject& o, const glm::vec3& target, float duration);
  static Tween scaleTo(GameObject& o, const glm::vec3& scale, float duration);
  /// Nothing but time passing; useful for its completion callback.
  static Tween delay(GameObject& o, float duration);
  /// Stops every tween of the object (without completing).
  static void killAll(GameObject& o);

  /// Advances every tween; the tween system calls it every frame.
  static void stepAll(float dt);
  static void clearAll();
  [[nodiscard]] static std::size_t runningCount();

 private:
  uint32_t id_ = 0;
};

}  // namespace engine
