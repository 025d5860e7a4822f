#pragma once
// Trigger volumes and bodies. A collider with isTrigger is a volume; any other collider is a
// body (on a moving unit). The physics step reports bodies entering and leaving volumes.
#include <glm/glm.hpp>

#include "platform/reflect/Reflect.h"

namespace engine {

/// A collider's world shape: an axis-aligned box or a sphere.
struct WorldShape {
  bool box = true;
  glm::vec3 center{0.0f};
  glm::vec3 halfExtents{0.5f};  ///< boxes
  float radius = 0.5f;          ///< spheres
};

class Collider : public Component {
  ENGINE_COMPONENT(Collider)
 public:
  bool isTrigger = false;
  glm::vec3 center{0.0f};  ///< offset in the object's local space

  [[nodiscard]] virtual WorldShape worldShape() const = 0;
};

class BoxCollider : public Collider {
  ENGINE_COMPONENT(BoxCollider)
 public:
  glm::vec3 size{1.0f};
  [[nodiscard]] WorldShape worldShape() const override;
};

class SphereCollider : public Collider {
  ENGINE_COMPONENT(SphereCollider)
 public:
  float radius = 0.5f;
  [[nodiscard]] WorldShape worldShape() const override;
};

[[nodiscard]] bool shapesOverlap(const WorldShape& a, const WorldShape& b);

}  // namespace engine
