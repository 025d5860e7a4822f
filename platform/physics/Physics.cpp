// [SECTION] index: What a step keeps · Gathering · Overlaps · Enter and leave · Rays
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <tuple>

#include "platform/scene/World.h"

namespace engine {
namespace {
// [SECTION] What a step keeps

// A contact remembers how often each side had been interrupted when it began: a side
// switched off and on again since then has broken the contact, even within one frame.
struct Contact {
  Ref<Collider> trigger;
  Ref<Collider> body;
  unsigned triggerInterruptions = 0;
  unsigned bodyInterruptions = 0;
};

/// A volume or a body as the last step saw it.
struct Side {
  Collider* collider = nullptr;
  const WorldShape* shape = nullptr;  ///< the collider's own, brought up to date by the step
  glm::vec2 span{0.0f};               ///< the x extent of the shape's world-aligned bounds
  std::uint64_t shapeVersion = 0;
  int layer = 0, mask = -1;
  bool moved = true;  ///< shape, layer or mask changed in this step: its overlaps are tested again
};

/// A contact by the places of its volume and body in the step's lists.
struct Pair {
  int trigger = 0, body = 0;
  friend bool operator<(Pair a, Pair b) {
    return std::tie(a.trigger, a.body) < std::tie(b.trigger, b.body);
  }
};

/// The sides of a list by the left end of their x span, to find those a span can meet.
struct SpanIndex {
  std::vector<int> byLeft;    ///< sides with finite spans
  std::vector<float> lefts;   ///< their left ends, in the same order
  std::vector<int> unsorted;  ///< shapes out of all bounds (NaN, infinite): met by every span
  float widest = 0;

  void build(const std::vector<Side>& sides);
  /// Calls fn(index) once for each side whose span may meet `span`.
  template <class F>
  void forEachMeeting(const std::vector<Side>& sides, glm::vec2 span, F&& fn) const;
};

// Between steps the lists stand while no component anywhere is switched, added or
// destroyed; the contacts then stand too, in a frame in which no shape changed.
struct State {
  bool gathered = false;
  std::uint64_t activity = 0;  ///< the world's activity version the lists were gathered at
  std::vector<Side> triggers, bodies;
  SpanIndex triggerIndex;
  bool triggerIndexHolds = false;
  std::vector<Pair> pairs;        ///< the contacts' places, sorted; parallel to contacts
  std::vector<Contact> contacts;  ///< those of the last step, by volume then body
  // Scratch, kept so that a step allocates nothing once the lists have grown.
  std::vector<Pair> nextPairs;
  std::vector<Contact> nextContacts, beforeSorted, nowSorted, leaves, enters;
};

State& state() {
  static State s;
  return s;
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

bool usable(glm::vec2 span) {
  return std::isfinite(span.x) && std::isfinite(span.y);
}

void SpanIndex::build(const std::vector<Side>& sides) {
  byLeft.clear();
  unsorted.clear();
  widest = 0;
  for (std::size_t j = 0; j < sides.size(); ++j) {
    glm::vec2 span = sides[j].span;
    if (!usable(span)) {
      unsorted.push_back(static_cast<int>(j));
      continue;
    }
    byLeft.push_back(static_cast<int>(j));
    widest = std::max(widest, span.y - span.x);
  }
  std::sort(byLeft.begin(), byLeft.end(), [&](int a, int b) {
    return sides[static_cast<std::size_t>(a)].span.x < sides[static_cast<std::size_t>(b)].span.x;
  });
  lefts.resize(byLeft.size());
  for (std::size_t k = 0; k < byLeft.size(); ++k) {
    lefts[k] = sides[static_cast<std::size_t>(byLeft[k])].span.x;
  }
}

template <class F>
void SpanIndex::forEachMeeting(const std::vector<Side>& sides, glm::vec2 span, F&& fn) const {
  for (int j : unsorted) fn(j);
  if (!usable(span)) {
    for (int j : byLeft) fn(j);
    return;
  }
  auto first = std::lower_bound(lefts.begin(), lefts.end(), span.x - widest);
  for (auto k = static_cast<std::size_t>(first - lefts.begin());
       k < lefts.size() && lefts[k] <= span.y; ++k) {
    if (sides[static_cast<std::size_t>(byLeft[k])].span.y >= span.x) fn(byLeft[k]);
  }
}

// [SECTION] Gathering

/// Brings a side up to date with its collider; says whether it moved.
bool catchUp(Side& side) {
  const Collider& c = *side.collider;
  std::uint64_t version = c.shapeVersion();
  side.moved = version != side.shapeVersion || c.layer != side.layer || c.mask != side.mask;
  if (!side.moved) return false;
  side.shapeVersion = version;
  side.layer = c.layer;
  side.mask = c.mask;
  side.shape = &c.worldShape();
  side.span = xSpan(*side.shape);
  return true;
}

void gather(State& s) {
  s.triggers.clear();
  s.bodies.clear();
  World::get().forEachObjectOfType<Collider>([&](Collider* c) {
    if (!c->isActiveAndEnabled()) return;
    Side side;
    side.collider = c;
    (c->isTrigger ? s.triggers : s.bodies).push_back(side);
  });
  // A new side has seen no shape yet (versions start at 1): every one counts as moved.
  // Without volumes (a battle) or without bodies nothing can touch, and no shape is needed
  // until the lists are gathered again.
  if (!s.triggers.empty() && !s.bodies.empty()) {
    for (Side& side : s.triggers) catchUp(side);
    for (Side& side : s.bodies) catchUp(side);
  }
  s.gathered = true;
  s.activity = World::activityVersion(Collider::staticType());
  s.triggerIndexHolds = false;
}

/// Brings the lists up to date: gathered again (true) when anything was switched since,
/// else each side checked for a change of shape or layers.
bool refresh(State& s, bool& triggerMoved, bool& bodyMoved) {
  GameObject::TransformReadPass reading;
  auto regather = [&] {
    gather(s);
    triggerMoved = bodyMoved = true;
    return true;
  };
  if (!s.gathered || s.activity != World::activityVersion(Collider::staticType()))
    return regather();
  triggerMoved = bodyMoved = false;
  const bool touching = !s.triggers.empty() && !s.bodies.empty();
  // A collider turned from volume to body or back is in the wrong list.
  for (Side& side : s.triggers) {
    if (!side.collider->isTrigger) return regather();
    if (touching) triggerMoved |= catchUp(side);
  }
  for (Side& side : s.bodies) {
    if (side.collider->isTrigger) return regather();
    if (touching) bodyMoved |= catchUp(side);
  }
  return false;
}

// [SECTION] Overlaps

void testPair(State& s, int i, int j) {
  const Side& t = s.triggers[static_cast<std::size_t>(i)];
  const Side& b = s.bodies[static_cast<std::size_t>(j)];
  if (&t.collider->gameObject() == &b.collider->gameObject()) return;
  if (!t.collider->meets(*b.collider)) return;
  if (shapesOverlap(*t.shape, *b.shape)) s.nextPairs.push_back({i, j});
}

/// This step's pairs into nextPairs, sorted: the last step's where neither side moved, and
/// tests of each body with the volumes it may meet, where one of the two moved. The
/// volumes are indexed rather than the bodies: there are few of them, and they seldom move.
void findPairs(State& s, bool regathered, bool triggerMoved) {
  s.nextPairs.clear();
  if (!regathered) {
    for (Pair p : s.pairs) {
      if (!s.triggers[static_cast<std::size_t>(p.trigger)].moved &&
          !s.bodies[static_cast<std::size_t>(p.body)].moved) {
        s.nextPairs.push_back(p);
      }
    }
  }
  if (s.triggers.empty() || s.bodies.empty()) return;
  if (triggerMoved || !s.triggerIndexHolds) {
    s.triggerIndex.build(s.triggers);
    s.triggerIndexHolds = true;
  }
  for (std::size_t j = 0; j < s.bodies.size(); ++j) {
    const Side& b = s.bodies[j];
    if (!b.moved && !triggerMoved) continue;
    s.triggerIndex.forEachMeeting(s.triggers, b.span, [&](int i) {
      if (b.moved || s.triggers[static_cast<std::size_t>(i)].moved) {
        testPair(s, i, static_cast<int>(j));
      }
    });
  }
  std::sort(s.nextPairs.begin(), s.nextPairs.end());
}

// [SECTION] Enter and leave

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

/// The contacts ended (leaves, in the last step's order) and begun (enters, in this one's).
void compareContacts(State& s, bool regathered) {
  const std::vector<Contact>& before = s.contacts;
  const std::vector<Contact>& now = s.nextContacts;
  s.leaves.clear();
  s.enters.clear();
  if (regathered) {
    // The places in the lists changed: the contacts are matched by their handles.
    sortedCopy(before, s.beforeSorted);
    sortedCopy(now, s.nowSorted);
    for (const Contact& c : before) {
      if (!std::binary_search(s.nowSorted.begin(), s.nowSorted.end(), c, contactOrder)) {
        s.leaves.push_back(c);
      }
    }
    for (const Contact& c : now) {
      if (!std::binary_search(s.beforeSorted.begin(), s.beforeSorted.end(), c, contactOrder)) {
        s.enters.push_back(c);
      }
    }
    return;
  }
  // The same lists as the last step, and nobody switched since: a contact is the same one
  // exactly when its places are, and both sides' pairs are sorted.
  std::size_t a = 0, b = 0;
  while (a < s.pairs.size() || b < s.nextPairs.size()) {
    if (b == s.nextPairs.size() || (a < s.pairs.size() && s.pairs[a] < s.nextPairs[b])) {
      s.leaves.push_back(before[a++]);
    } else if (a == s.pairs.size() || s.nextPairs[b] < s.pairs[a]) {
      s.enters.push_back(now[b++]);
    } else {
      ++a;
      ++b;
    }
  }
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

// [SECTION] Rays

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
  State& s = state();
  bool triggerMoved = false, bodyMoved = false;
  bool regathered = refresh(s, triggerMoved, bodyMoved);
  // Nothing switched and no shape changed: every overlap, and so every contact, stands.
  if (!regathered && !triggerMoved && !bodyMoved) return;
  findPairs(s, regathered, triggerMoved);
  s.nextContacts.clear();
  for (Pair p : s.nextPairs) {
    Collider* t = s.triggers[static_cast<std::size_t>(p.trigger)].collider;
    Collider* b = s.bodies[static_cast<std::size_t>(p.body)].collider;
    s.nextContacts.push_back(
        {Ref<Collider>(t), Ref<Collider>(b), t->interruptions(), b->interruptions()});
  }
  compareContacts(s, regathered);
  s.contacts.swap(s.nextContacts);
  s.pairs.swap(s.nextPairs);
  // Handlers may switch, move or destroy anything, even clear the world: from here on only
  // the lists of ended and begun contacts are read, each checked again as it is reached.
  auto alive = [](const Contact& c) {
    return c.trigger && c.body && c.trigger->isActiveAndEnabled() && c.body->isActiveAndEnabled();
  };
  auto interrupted = [](const Contact& c) {
    return c.trigger->interruptions() != c.triggerInterruptions ||
           c.body->interruptions() != c.bodyInterruptions;
  };
  for (const Contact& c : s.leaves) {
    // Ended by deactivation, disabling or destruction: no leave.
    if (!alive(c) || interrupted(c)) continue;
    deliver(*c.trigger, *c.body, false);
  }
  for (const Contact& c : s.enters) {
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
  State& s = state();
  s.gathered = false;
  s.contacts.clear();
  s.pairs.clear();
}

}  // namespace engine
