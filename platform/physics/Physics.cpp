#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/scene/World.h"

namespace engine {
namespace {
// A contact remembers how often each side had been interrupted when it began: a side
// switched off and on again since then has broken the contact, even within one frame.
struct Contact {
  Ref<Collider> trigger;
  Ref<Collider> body;
  unsigned triggerInterruptions = 0;
  unsigned bodyInterruptions = 0;
  friend bool operator==(const Contact& a, const Contact& b) {
    return a.trigger == b.trigger && a.body == b.body &&
           a.triggerInterruptions == b.triggerInterruptions &&
           a.bodyInterruptions == b.bodyInterruptions;
  }
};

std::vector<Contact>& contacts() {
  static std::vector<Contact> c;
  return c;
}

void deliver(Collider& trigger, Collider& body, bool enter) {
  GameObject& o = trigger.gameObject();
  std::size_t n = o.components().size();
  for (std::size_t i = 0; i < n && i < o.components().size(); ++i) {
    Component* c = o.components()[i].get();
    if (!c->isActiveAndEnabled()) continue;
    if (enter)
      c->onTriggerEnter(body);
    else
      c->onTriggerLeave(body);
    if (!trigger.isActiveAndEnabled() || !body.isActiveAndEnabled()) return;
  }
}

bool rayShape(const glm::vec3& origin, const glm::vec3& direction, const WorldShape& s, float& t) {
  if (s.box) {
    // In the box's own frame the box is axis-aligned around the origin.
    glm::vec3 o = glm::transpose(s.axes) * (origin - s.center);
    glm::vec3 d = glm::transpose(s.axes) * direction;
    float tmin = 0, tmax = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) {
      float lo = -s.halfExtents[i], hi = s.halfExtents[i];
      if (std::abs(d[i]) < 1e-8f) {
        if (o[i] < lo || o[i] > hi) return false;
        continue;
      }
      float t1 = (lo - o[i]) / d[i], t2 = (hi - o[i]) / d[i];
      if (t1 > t2) std::swap(t1, t2);
      tmin = std::max(tmin, t1);
      tmax = std::min(tmax, t2);
      if (tmin > tmax) return false;
    }
    t = tmin;
    return true;
  }
  glm::vec3 m = origin - s.center;
  float b = glm::dot(m, direction), c = glm::dot(m, m) - s.radius * s.radius;
  if (c > 0 && b > 0) return false;
  float disc = b * b - c;
  if (disc < 0) return false;
  t = std::max(0.0f, -b - std::sqrt(disc));
  return true;
}

bool registered = [] {
  World::registerSystem(
      FrameSlot::Physics, "physics", [](float) { Physics::step(); }, [] { Physics::clear(); });
  return true;
}();
}  // namespace

void Physics::step() {
  auto colliders = World::get().findObjectsOfType<Collider>();
  std::vector<Collider*> triggers, bodies;
  std::vector<WorldShape> triggerShapes, bodyShapes;
  for (Collider* c : colliders) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->isTrigger) {
      triggers.push_back(c);
      triggerShapes.push_back(c->worldShape());
    } else {
      bodies.push_back(c);
      bodyShapes.push_back(c->worldShape());
    }
  }
  std::vector<Contact> now;
  for (std::size_t i = 0; i < triggers.size(); ++i) {
    for (std::size_t j = 0; j < bodies.size(); ++j) {
      if (&triggers[i]->gameObject() == &bodies[j]->gameObject()) continue;
      if (shapesOverlap(triggerShapes[i], bodyShapes[j])) {
        now.push_back({Ref<Collider>(triggers[i]), Ref<Collider>(bodies[j]),
                       triggers[i]->interruptions(), bodies[j]->interruptions()});
      }
    }
  }
  std::vector<Contact> before = std::move(contacts());
  contacts() = now;
  auto alive = [](const Contact& c) {
    return c.trigger && c.body && c.trigger->isActiveAndEnabled() && c.body->isActiveAndEnabled();
  };
  auto interrupted = [](const Contact& c) {
    return c.trigger->interruptions() != c.triggerInterruptions ||
           c.body->interruptions() != c.bodyInterruptions;
  };
  for (const Contact& c : before) {
    if (std::find(now.begin(), now.end(), c) != now.end()) continue;
    // Ended by deactivation, disabling or destruction: no leave.
    if (!alive(c) || interrupted(c)) continue;
    deliver(*c.trigger, *c.body, false);
  }
  for (const Contact& c : now) {
    if (std::find(before.begin(), before.end(), c) != before.end()) continue;
    if (!alive(c)) continue;
    deliver(*c.trigger, *c.body, true);
  }
}

std::optional<RayHit> Physics::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                       float maxDistance) {
  if (glm::dot(direction, direction) < 1e-12f) return std::nullopt;
  glm::vec3 d = glm::normalize(direction);
  std::optional<RayHit> best;
  for (Collider* c : World::get().findObjectsOfType<Collider>()) {
    if (!c->isActiveAndEnabled()) continue;
    float t = 0;
    if (rayShape(origin, d, c->worldShape(), t) && t <= maxDistance &&
        (!best || t < best->distance)) {
      best = RayHit{c, origin + d * t, t};
    }
  }
  return best;
}

void Physics::clear() {
  contacts().clear();
}

}  // namespace engine
