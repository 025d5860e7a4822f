/*
 * Derives the world shape of box and sphere colliders and tests two such shapes for overlap. Each
 * worldShape() call compares the object's transform stamp and the collider's own values with those
 * behind the kept shape, and on a difference rebuilds the shape and has shapeDerived() give it a
 * new version. shapesOverlap() sees only finished shapes and knows nothing of layers, so callers
 * ask meets() separately.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/log/Log.h"
#include "platform/scene/SameBits.h"

namespace engine {

ENGINE_REGISTER(Collider, Component) {
  ENGINE_FIELDS(t, isTrigger, center, layer, mask);
}

namespace {
bool holds(int mask, int layer) {
  // onCreate() corrects the layer only once, so a value written later can still be out of range;
  // it meets nothing here, and the shift below stays within the mask's 32 bits.
  if (layer < 0 || layer >= Collider::LAYERS) return false;
  // Mask 5 has bits 0 and 2 set: 5 >> 2 ends in 1, so layer 2 is held; 5 >> 1 is 2, which ends in
  // 0, so layer 1 is not.
  return (static_cast<unsigned>(mask) >> static_cast<unsigned>(layer)) & 1u;
}
}  // namespace

bool Collider::meets(const Collider& other) const {
  return holds(mask, other.layer) && holds(other.mask, layer);
}

void Collider::onCreate() {
  if (layer >= 0 && layer < LAYERS) return;
  Log::error(gameObject().path() + ": collider layer " + std::to_string(layer) +
             " is not in 0..31; it is put on layer 0");
  layer = 0;
}

ENGINE_REGISTER(BoxCollider, Collider) {
  ENGINE_FIELDS(t, size);
}

ENGINE_REGISTER(SphereCollider, Collider) {
  ENGINE_FIELDS(t, radius);
}

namespace {

// The matrix columns' lengths, so a mirrored axis gives a positive scale and keeps its flip in the
// direction.
glm::vec3 worldScale(const glm::mat4& m) {
  return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

glm::vec3 closestPointInBox(const WorldShape& box, const glm::vec3& p) {
  // The transpose undoes the turn because the axes are unit length and at right angles. A point
  // inside the box is left as it is by the clamp, which makes its distance 0.
  glm::vec3 local = glm::transpose(box.axes) * (p - box.center);
  return box.center + box.axes * glm::clamp(local, -box.halfExtents, box.halfExtents);
}

// Separating axes of two turned boxes: the 3 + 3 face normals and their 9 cross products.
bool boxesOverlap(const WorldShape& a, const WorldShape& b) {
  const float EPSILON = 1e-6f;
  glm::mat3 r, absR;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(a.axes[i], b.axes[j]);
      absR[i][j] = std::abs(r[i][j]) + EPSILON;  // near-parallel edges give a null cross
    }
  }
  glm::vec3 d = b.center - a.center;
  glm::vec3 t(glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2]));
  const glm::vec3& ea = a.halfExtents;
  const glm::vec3& eb = b.halfExtents;
  for (int i = 0; i < 3; ++i) {
    // Half the length of b's shadow on a's axis i. Two upright unit boxes reach about 0.5 + 0.5 =
    // 1, so an offset of 1.2 along that axis separates them.
    float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
    if (std::abs(t[i]) > ea[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
    float dist = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::abs(dist) > ra + eb[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      // Along the cross product of a's axis i and b's axis j, those two axes themselves have no
      // extent, so only the other two of each box count.
      float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      float dist = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::abs(dist) > ra + rb) return false;
    }
  }
  return true;
}
}  // namespace

void Collider::shapeDerived(std::uint64_t stamp) const {
  // One counter serves all colliders, so no two derivations share a version, and counting up first
  // keeps 0 for "not derived yet".
  static std::uint64_t lastVersion = 0;
  shapeStamp_ = stamp;
  shapeVersion_ = ++lastVersion;
}

const WorldShape& BoxCollider::worldShape() const {
  std::uint64_t stamp = gameObject().transformStamp();
  if (stamp == shapeStamp() && sameBits(center, shapeCenter_) && sameBits(size, shapeSize_)) {
    return shape_;
  }
  glm::mat4 m = gameObject().worldMatrix();
  glm::vec3 scale = worldScale(m);
  WorldShape s;
  s.box = true;
  s.center = glm::vec3(m * glm::vec4(center, 1.0f));
  for (int i = 0; i < 3; ++i) {
    // An axis scaled to nothing has no direction; a zero axis avoids dividing by zero, and its
    // half extent shrinks to almost nothing too.
    s.axes[i] = scale[i] > 1e-12f ? glm::vec3(m[i]) / scale[i] : glm::vec3(0.0f);
  }
  s.halfExtents = glm::abs(size * scale) * 0.5f;
  shape_ = s;
  shapeDerived(stamp);
  shapeCenter_ = center;
  shapeSize_ = size;
  return shape_;
}

const WorldShape& SphereCollider::worldShape() const {
  std::uint64_t stamp = gameObject().transformStamp();
  if (stamp == shapeStamp() && sameBits(center, shapeCenter_) && sameBits(radius, shapeRadius_)) {
    return shape_;
  }
  glm::mat4 m = gameObject().worldMatrix();
  WorldShape s;
  s.box = false;
  s.center = glm::vec3(m * glm::vec4(center, 1.0f));
  glm::vec3 sc = worldScale(m);
  // The largest scale keeps the shape a sphere that covers the stretched one: radius 0.5 under
  // scale (1, 2, 3) becomes 1.5.
  s.radius = radius * std::max({sc.x, sc.y, sc.z});
  shape_ = s;
  shapeDerived(stamp);
  shapeCenter_ = center;
  shapeRadius_ = radius;
  return shape_;
}

bool shapesOverlap(const WorldShape& a, const WorldShape& b) {
  if (a.box && b.box) return boxesOverlap(a, b);
  if (!a.box && !b.box) {
    glm::vec3 d = a.center - b.center;
    float r = a.radius + b.radius;
    // Squares spare the root, and a bare touch counts: radii 1 and 2 with centers 3 apart give 9
    // <= 9.
    return glm::dot(d, d) <= r * r;
  }
  const WorldShape& box = a.box ? a : b;
  const WorldShape& sphere = a.box ? b : a;
  glm::vec3 d = sphere.center - closestPointInBox(box, sphere.center);
  return glm::dot(d, d) <= sphere.radius * sphere.radius;
}

}  // namespace engine
