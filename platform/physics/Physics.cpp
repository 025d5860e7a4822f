#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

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
};

std::vector<Contact>& contacts() {
  static std::vector<Contact> c;
  return c;
}

// Any strict order will do for finding a contact among the other frame's; the handles'
// slots and generations give one that holds also for handles whose target is gone.
bool contactOrder(const Contact& a, const Contact& b) {
  auto key = [](const Contact& c) {
    HandleTable::Id t = c.trigger.id(), o = c.body.id();
    return std::tuple(t.index, t.generation, o.index, o.generation, c.triggerInterruptions,
                      c.bodyInterruptions);
  };
  return key(a) < key(b);
}

void sortedCopy(const std::vector<Contact>& from, std::vector<Contact>& to) {
  to.assign(from.begin(), from.end());
  std::sort(to.begin(), to.end(), contactOrder);
}

/// The x extent of a shape's world-aligned bounds, {left, right}, a little wide: the
/// overlap tests count a touch (and the box test a hair more) as an overlap, and rounding
/// here must never drop a pair that they would report.
glm::vec2 xSpan(const WorldShape& s) {
  float half = s.box ? std::abs(s.axes[0].x) * s.halfExtents.x +
                           std::abs(s.axes[1].x) * s.halfExtents.y +
                           std::abs(s.axes[2].x) * s.halfExtents.z
                     : s.radius;
  half += 1e-3f * (1 + half) + 1e-5f * std::abs(s.center.x);
  return {s.center.x - half, s.center.x + half};
}

struct Body {
  Collider* collider;
  WorldShape shape;
  glm::vec2 span;
};

// Kept between steps, so that a steady frame allocates nothing.
struct Scratch {
  std::vector<Collider*> triggers;
  std::vector<WorldShape> triggerShapes;
  std::vector<Body> bodies;
  std::vector<int> byLeft, unsorted, candidates;
  std::vector<float> lefts;
  std::vector<Contact> now, before, nowSorted, beforeSorted;
};

Scratch& scratch() {
  static Scratch s;
  return s;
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
  Scratch& s = scratch();
  s.triggers.clear();
  s.triggerShapes.clear();
  s.bodies.clear();
  {
    GameObject::TransformReadPass reading;
    World::get().forEachObjectOfType<Collider>([&](Collider* c) {
      if (!c->isActiveAndEnabled()) return;
      if (c->isTrigger) {
        s.triggers.push_back(c);
        s.triggerShapes.push_back(c->worldShape());
      } else {
        WorldShape shape = c->worldShape();
        s.bodies.push_back({c, shape, xSpan(shape)});
      }
    });
  }
  // The bodies by the left end of their x span: a trigger looks only at those whose span
  // can meet its own, then tests them in their listed order, so contacts come out in the
  // same order as testing every pair would give.
  // A shape out of all bounds (NaN, infinite) cannot be sorted: it is tested with all.
  auto usable = [](glm::vec2 span) { return std::isfinite(span.x) && std::isfinite(span.y); };
  s.byLeft.clear();
  s.unsorted.clear();
  float widest = 0;
  for (std::size_t j = 0; j < s.bodies.size(); ++j) {
    if (!usable(s.bodies[j].span)) {
      s.unsorted.push_back(static_cast<int>(j));
      continue;
    }
    s.byLeft.push_back(static_cast<int>(j));
    widest = std::max(widest, s.bodies[j].span.y - s.bodies[j].span.x);
  }
  std::sort(s.byLeft.begin(), s.byLeft.end(), [&](int a, int b) {
    return s.bodies[static_cast<std::size_t>(a)].span.x <
           s.bodies[static_cast<std::size_t>(b)].span.x;
  });
  s.lefts.resize(s.byLeft.size());
  for (std::size_t k = 0; k < s.byLeft.size(); ++k) {
    s.lefts[k] = s.bodies[static_cast<std::size_t>(s.byLeft[k])].span.x;
  }
  std::vector<Contact>& now = s.now;
  now.clear();
  for (std::size_t i = 0; i < s.triggers.size(); ++i) {
    const WorldShape& ts = s.triggerShapes[i];
    glm::vec2 span = xSpan(ts);
    s.candidates.assign(s.unsorted.begin(), s.unsorted.end());
    if (!usable(span)) {
      s.candidates.insert(s.candidates.end(), s.byLeft.begin(), s.byLeft.end());
    } else {
      auto first = std::lower_bound(s.lefts.begin(), s.lefts.end(), span.x - widest);
      for (auto k = static_cast<std::size_t>(first - s.lefts.begin());
           k < s.lefts.size() && s.lefts[k] <= span.y; ++k) {
        const Body& b = s.bodies[static_cast<std::size_t>(s.byLeft[k])];
        if (b.span.y >= span.x) s.candidates.push_back(s.byLeft[k]);
      }
    }
    std::sort(s.candidates.begin(), s.candidates.end());
    Collider* trigger = s.triggers[i];
    for (int j : s.candidates) {
      const Body& b = s.bodies[static_cast<std::size_t>(j)];
      if (&trigger->gameObject() == &b.collider->gameObject()) continue;
      if (!trigger->meets(*b.collider)) continue;
      if (shapesOverlap(ts, b.shape)) {
        now.push_back({Ref<Collider>(trigger), Ref<Collider>(b.collider), trigger->interruptions(),
                       b.collider->interruptions()});
      }
    }
  }
  std::vector<Contact>& before = s.before;
  before.swap(contacts());
  contacts() = now;
  sortedCopy(before, s.beforeSorted);
  sortedCopy(now, s.nowSorted);
  auto alive = [](const Contact& c) {
    return c.trigger && c.body && c.trigger->isActiveAndEnabled() && c.body->isActiveAndEnabled();
  };
  auto interrupted = [](const Contact& c) {
    return c.trigger->interruptions() != c.triggerInterruptions ||
           c.body->interruptions() != c.bodyInterruptions;
  };
  for (const Contact& c : before) {
    if (std::binary_search(s.nowSorted.begin(), s.nowSorted.end(), c, contactOrder)) continue;
    // Ended by deactivation, disabling or destruction: no leave.
    if (!alive(c) || interrupted(c)) continue;
    deliver(*c.trigger, *c.body, false);
  }
  for (const Contact& c : now) {
    if (std::binary_search(s.beforeSorted.begin(), s.beforeSorted.end(), c, contactOrder)) {
      continue;
    }
    if (!alive(c)) continue;
    deliver(*c.trigger, *c.body, true);
  }
}

std::optional<RayHit> Physics::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                       float maxDistance) {
  if (glm::dot(direction, direction) < 1e-12f) return std::nullopt;
  glm::vec3 d = glm::normalize(direction);
  std::optional<RayHit> best;
  World::get().forEachObjectOfType<Collider>([&](Collider* c) {
    if (!c->isActiveAndEnabled()) return;
    float t = 0;
    if (rayShape(origin, d, c->worldShape(), t) && t <= maxDistance &&
        (!best || t < best->distance)) {
      best = RayHit{c, origin + d * t, t};
    }
  });
  return best;
}

void Physics::clear() {
  contacts().clear();
}

}  // namespace engine
