#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER(Collider, Component) {
  t.field("isTrigger", &Collider::isTrigger);
  t.field("center", &Collider::center);
}

ENGINE_REGISTER(BoxCollider, Collider) {
  t.field("size", &BoxCollider::size);
}

ENGINE_REGISTER(SphereCollider, Collider) {
  t.field("radius", &SphereCollider::radius);
}

namespace {
glm::vec3 worldScale(const GameObject& o) {
  glm::mat4 m = o.worldMatrix();
  return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}
}  // namespace

WorldShape BoxCollider::worldShape() const {
  WorldShape s;
  s.box = true;
  s.center = glm::vec3(gameObject().worldMatrix() * glm::vec4(center, 1.0f));
  // Rotation is ignored for the extents: volumes in this game are placed upright and boxes
  // on the ground are turned only about the vertical axis by multiples that keep them square.
  s.halfExtents = glm::abs(size * worldScale(gameObject())) * 0.5f;
  return s;
}

WorldShape SphereCollider::worldShape() const {
  WorldShape s;
  s.box = false;
  s.center = glm::vec3(gameObject().worldMatrix() * glm::vec4(center, 1.0f));
  glm::vec3 sc = glm::abs(worldScale(gameObject()));
  s.radius = radius * std::max({sc.x, sc.y, sc.z});
  return s;
}

bool shapesOverlap(const WorldShape& a, const WorldShape& b) {
  if (a.box && b.box) {
    glm::vec3 d = glm::abs(a.center - b.center);
    glm::vec3 r = a.halfExtents + b.halfExtents;
    return d.x <= r.x && d.y <= r.y && d.z <= r.z;
  }
  if (!a.box && !b.box) {
    glm::vec3 d = a.center - b.center;
    float r = a.radius + b.radius;
    return glm::dot(d, d) <= r * r;
  }
  const WorldShape& box = a.box ? a : b;
  const WorldShape& sphere = a.box ? b : a;
  glm::vec3 closest =
      glm::clamp(sphere.center, box.center - box.halfExtents, box.center + box.halfExtents);
  glm::vec3 d = sphere.center - closest;
  return glm::dot(d, d) <= sphere.radius * sphere.radius;
}

}  // namespace engine
