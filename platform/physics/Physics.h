#pragma once
// The physics step and ray casts. Each frame, after movement, overlaps of trigger volumes
// with bodies are compared with the last frame's: new ones send "enter" to the volume's
// components, ended ones "leave". A side that was deactivated, disabled or destroyed ends
// its contacts silently; one that comes back while overlapping enters again, even when it
// was switched off and on within one frame. The overlaps are kept between steps: a pair is
// tested again only once one of its sides has moved or changed, or anything was switched.
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "platform/physics/Collider.h"

namespace engine {

struct RayHit {
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};
  float distance = 0;
};

class Physics {
 public:
  static void step();
  /// The nearest collider (volumes included) hit by the ray within maxDistance.
  [[nodiscard]] static std::optional<RayHit> raycast(const glm::vec3& origin,
                                                     const glm::vec3& direction,
                                                     float maxDistance = 1000.0f);
  /// Forgets every contact (a new world).
  static void clear();
};

}  // namespace engine
