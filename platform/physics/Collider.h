#pragma once
// Trigger volumes and bodies. A collider with isTrigger is a volume; any other collider is a
// body (on a moving unit). The physics step reports bodies entering and leaving volumes.
// Each collider sits on one layer and has a mask of the layers it meets; a volume and a
// body touch only when each one's mask holds the other's layer. Left out of the data,
// every collider is on layer 0 and meets all layers.
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/reflect/Reflect.h"

namespace engine {

/// A collider's world shape: a box turned with its object, or a sphere.
struct WorldShape {
  bool box = true;
  glm::vec3 center{0.0f};       ///< world units
  glm::mat3 axes{1.0f};         ///< boxes: the box's own axes in world space, unit length
  glm::vec3 halfExtents{0.5f};  ///< boxes: world units along each of the box's axes
  float radius = 0.5f;          ///< spheres: world units
};

class Collider : public Component {
  ENGINE_COMPONENT(Collider)
 public:
  static constexpr int LAYERS = 32;

  bool isTrigger = false;
  glm::vec3 center{0.0f};  ///< offset in the object's local space
  int layer = 0;           ///< 0..31
  int mask = -1;           ///< bit n set: meets layer n; -1 meets every layer

  /// Whether a volume and a body on these two colliders' layers report contacts.
  [[nodiscard]] bool meets(const Collider& other) const;
  /// A layer outside 0..31 is a scene error: logged, and the collider put on layer 0.
  void onCreate() override;

  /// The shape where the object stands now. Kept between reads: most volumes stand still
  /// for the whole game, so it is derived again only once the object's transform or the
  /// collider's own values have changed.
  [[nodiscard]] virtual const WorldShape& worldShape() const = 0;
  /// A number that changes whenever the world shape does (and never is 0), so that a
  /// reader can keep what it found from a shape, such as an overlap, until it changes.
  [[nodiscard]] std::uint64_t shapeVersion() const {
    (void)worldShape();
    return shapeVersion_;
  }
  /// Bumped each time the collider stops taking part (disabled, or its object deactivated),
  /// so that a contact broken and made again within one frame still counts as new.
  [[nodiscard]] unsigned interruptions() const { return interruptions_; }

  void onDisable() final { ++interruptions_; }

 protected:
  /// Notes that the kept shape was derived again, from this transform stamp.
  void shapeDerived(std::uint64_t stamp) const;
  [[nodiscard]] std::uint64_t shapeStamp() const { return shapeStamp_; }

 private:
  unsigned interruptions_ = 0;
  mutable std::uint64_t shapeStamp_ = 0;
  mutable std::uint64_t shapeVersion_ = 0;
};

class BoxCollider : public Collider {
  ENGINE_COMPONENT(BoxCollider)
 public:
  glm::vec3 size{1.0f};

  [[nodiscard]] const WorldShape& worldShape() const override;

 private:
  // What the kept shape came from, read on every check, then the shape.
  mutable glm::vec3 shapeCenter_{0.0f}, shapeSize_{0.0f};
  mutable WorldShape shape_;
};

class SphereCollider : public Collider {
  ENGINE_COMPONENT(SphereCollider)
 public:
  float radius = 0.5f;

  [[nodiscard]] const WorldShape& worldShape() const override;

 private:
  // What the kept shape came from, read on every check, then the shape.
  mutable glm::vec3 shapeCenter_{0.0f};
  mutable float shapeRadius_ = 0;
  mutable WorldShape shape_;
};

[[nodiscard]] bool shapesOverlap(const WorldShape& a, const WorldShape& b);

}  // namespace engine
