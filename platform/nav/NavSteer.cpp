// [SECTION] index: One agent · The crowd
// Steering: where each agent of a navigation step heads, from the crowd's snapshot alone.
// It dodges the nearest units by their velocity half-planes, turns along the walls and the
// units that never dodge, keeps right of oncoming walkers, and is held out of the static
// obstacles and on the walkable ground. Every agent steers on the workers from the same
// snapshot and writes only its own results, so the outcome depends neither on the agents'
// order nor on how they are shared out.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "platform/jobs/Workers.h"
#include "platform/nav/NavStep.h"
#include "platform/scene/GameMath.h"
#include "platform/scene/GameObject.h"

namespace engine::nav {
namespace {

// [SECTION] One agent

glm::vec2 rightOf(glm::vec2 dir) {
  return {dir.y, -dir.x};
}  // forward +Z, right +X

glm::vec2 arrival(const NavAgent& a, glm::vec3 goal, glm::vec2 p, float dt) {
  glm::vec2 to = flat(goal) - p;
  float d = std::sqrt(length2(to));
  if (d <= a.stoppingDistance || d < 1e-5f) return glm::vec2(0.0f);
  // Slow over the last stretch and brake in time, aiming at the target point itself so
  // that the stopping distance is actually reached.
  float slow = std::max(a.radius, a.stoppingDistance);
  float s = a.speed * std::min(1.0f, d / slow);
  s = std::min(s, std::sqrt(2 * std::max(a.acceleration, 0.0f) * d));
  s = std::min(s, d / dt);
  return to / d * std::max(s, 0.0f);
}

// The direction two bodies standing on the same spot part along: opposite for the two.
glm::vec2 partingDirection(const GameObject* self, const GameObject* other) {
  const GameObject* lo = std::min(self, other, std::less<>());
  auto seed = static_cast<float>(lo->handleId().index % 360) * 0.0174533f;
  glm::vec2 d(math::cos(seed), math::sin(seed));
  return self == lo ? d : -d;
}

// Which way round an obstacle: the way the walk already leans, unless it heads almost
// straight in; then the side of the obstacle the agent is on (the nearer end of a box's
// face), so that it does not waver on a flat face; dead centre goes right.
bool aroundLeft(glm::vec2 right, glm::vec2 want, glm::vec2 fromCenter) {
  float byWalk = glm::dot(right, want) / std::max(std::sqrt(length2(want)), 1e-6f);
  float byPlace = glm::dot(right, fromCenter);
  if (std::abs(byWalk) > 0.3f) return byWalk < 0;
  if (std::abs(byPlace) > 1e-3f) return byPlace < 0;
  return byWalk < -1e-3f;
}

// The nearest MAX_NEIGHBOURS of `in` into `out`, nearest first, by insertion into a short
// sorted list: what a partial selection and a sort give, in fewer steps, except where
// some are equally near; then null when there are more than MAX_NEIGHBOURS, as the
// selection's own way of ordering equals must decide.
Near* nearest(const Near* in, int count, Near* out) {
  int n = 0;
  bool equal = false;
  for (int i = 0; i < count; ++i) {
    const Near c = in[i];
    if (n == MAX_NEIGHBOURS && !(c.dist2 < out[n - 1].dist2)) {
      equal |= c.dist2 == out[n - 1].dist2;
      continue;
    }
    // Full, the farthest falls off the end.
    int k = n < MAX_NEIGHBOURS ? n++ : n - 1;
    for (; k > 0 && c.dist2 < out[k - 1].dist2; --k) out[k] = out[k - 1];
    equal |= k > 0 && out[k - 1].dist2 == c.dist2;
    out[k] = c;
  }
  return equal && count > MAX_NEIGHBOURS ? nullptr : out;
}

struct Steering {
  glm::vec2 velocity;
  glm::vec2 correction;
  bool rest;
};

struct Limits {
  float maxBodyRadius;
};

Steering steer(const StepState& s, SteerSpace& space, const Walker& w, const Limits& lim,
               float dt) {
  const NavAgent& a = *w.agent;
  float r = std::max(a.radius, 0.0f);
  float maxSpeed = std::max(a.speed, 0.0f);
  glm::vec2 goal = flat(a.target());
  float toGoal2 = length2(goal - w.pos);
  // A stopped agent stands; a resting one keeps to its place: the walkers go round it, and
  // it steps aside only for one that comes close (shoved far enough, it walks back).
  bool standing = !a.walking() || a.resting();
  bool rest = a.walking() && (a.resting() || toGoal2 <= a.stoppingDistance * a.stoppingDistance);

  // The nearest bodies, and what touching them means: overlap to undo, and a crowd
  // already resting on this agent's own target that holds it where it is.
  // Sized for every body once a step (see NavSystem::step): written without a bounds check.
  Near* near = space.near.data();
  bool touched = false;
  glm::vec2 correction(0.0f);
  float look = standing ? YIELD_REACH : std::min(maxSpeed * TIME_HORIZON, MAX_LOOK);
  float reach = r + lim.maxBodyRadius + std::max(CONTACT_SLACK, look);
  float reach2 = reach * reach;
  glm::vec2 current = flat(a.velocity());
  // What the test for being held below needs of this agent alone, worked out once.
  const bool mayBeHeld = !standing && !rest;
  const glm::vec2 toward = goal - w.pos;
  const float towardLength = mayBeHeld ? std::sqrt(length2(toward)) : 0.0f;
  // Led round the crowd's edge, it gets no nearer.
  const bool ledRound = mayBeHeld && glm::dot(current, toward) < 0.1f * maxSpeed * towardLength;
  // The packed points first, without a branch: about half the candidates are out of
  // reach, and which half is a coin toss for the branch predictor.
  int found = 0;
  {
    const glm::vec2* points = s.slotPoints.data();
    Near* out = space.inReach.data();
    const glm::vec2 at = w.pos;
    s.bodyGrid.forEachSlotRun(at, reach, [&](int begin, int end) {
      // Counted in a local: the count could alias the stores through `out`.
      int n = found;
      for (int j = begin; j < end; ++j) {
        glm::vec2 d = at - points[j];
        float dist2 = length2(d);
        out[n] = {dist2, j};
        n += !(dist2 > reach2);
      }
      found = n;
    });
  }
  int count = 0;
  for (int i = 0; i < found; ++i) {
    const Near& candidate = space.inReach[static_cast<std::size_t>(i)];
    int j = candidate.body;
    glm::vec2 d = w.pos - s.slotPoints[static_cast<std::size_t>(j)];
    float dist2 = candidate.dist2;
    const Body& b = s.slotBodies[static_cast<std::size_t>(j)];
    if (b.object == w.object) continue;
    float touch = r + b.radius;
    if (dist2 < touch * touch) {
      float dist = std::sqrt(dist2);
      glm::vec2 n = dist > 1e-4f ? d / dist : partingDirection(w.object, b.object);
      // Each of two overlapping units takes back half of the overlap.
      correction += n * ((touch - dist) * 0.5f);
    }
    if (mayBeHeld && !rest && (b.dodges || b.resting)) {
      // Held against a unit on the same target: within a body's width of the target (two
      // reaching it together, or the last one into the middle of a crowd), or by one that
      // rests nearer the target.
      float contact = touch + CONTACT_SLACK;
      bool shares = length2(b.target - goal) < touch * touch;
      if (shares && dist2 < contact * contact) {
        // The resting one must stand between this one and the target, or the crowd would
        // settle in a loose shell; walking round it finds a closer place first.
        auto between = [&] {
          return ledRound || glm::dot(-d, toward) > 0.5f * std::sqrt(dist2) * towardLength;
        };
        bool held =
            toGoal2 < touch * touch || (b.resting && between() && length2(goal - b.pos) < toGoal2);
        if (held) rest = true;
      }
    }
    if (!a.walking()) continue;
    // Without branches: which candidates touch or draw apart is as good as random.
    touched |= b.dodges && dist2 < (touch + YIELD_REACH) * (touch + YIELD_REACH);
    // Two drawing apart and not touching leave each other's way open.
    float clear = touch + CONTACT_SLACK;
    bool apart = dist2 > clear * clear && glm::dot(d, current - b.vel) > 0;
    near[count] = {dist2, j};
    count += !apart;
  }
  // The nearest first: the linear program meets the most pressing half-planes first.
  auto nearer = [](const Near& x, const Near& y) { return x.dist2 < y.dist2; };
  if (Near* kept = nearest(near, count, space.nearest.data())) {
    near = kept;
    count = std::min(count, MAX_NEIGHBOURS);
  } else {
    std::nth_element(near, near + (MAX_NEIGHBOURS - 1), near + count, nearer);
    count = MAX_NEIGHBOURS;
    std::sort(near, near + count, nearer);
  }
  float limit = r * 0.5f;
  if (length2(correction) > limit * limit) correction = glm::normalize(correction) * limit;
  if (!a.walking()) return {glm::vec2(0.0f), correction, false};
  // At rest, it steps aside only for a walker close by, and then back to its place.
  bool inPlace = length2(flat(a.restPoint()) - w.pos) < REST_SLACK * REST_SLACK;
  if (rest && !(a.resting() && (touched || !inPlace))) return {glm::vec2(0.0f), correction, rest};

  glm::vec2 want(0.0f);
  if (!rest)
    want = arrival(a, a.target(), w.pos, dt);
  else if (!inPlace)
    want = arrival(a, a.restPoint(), w.pos, dt);

  // Walls and standing units ahead turn the part of the walk that heads into them along
  // their outline; the walk keeps its pace while it turns. The walls' half-planes come
  // first and are never bent.
  std::vector<Line>& lines = space.lines;
  lines.clear();
  float wallLook = r + OBSTACLE_LOOK;
  float pace = std::sqrt(length2(want));
  auto turnAlong = [&](glm::vec2 n, float clear, glm::vec2 fromCenter) {
    float into = glm::dot(want, n);
    if (into >= 0) return;
    glm::vec2 t = rightOf(n);
    if (aroundLeft(t, want, fromCenter)) t = -t;
    float weight = std::clamp(1 - clear / wallLook, 0.0f, 1.0f);
    want += weight * -into * (n + t);
    float now = std::sqrt(length2(want));
    if (now > 1e-6f) want *= pace / now;
  };
  s.obstacles.grid.forEachNear(w.pos, 0.0f, [&](int k) {
    const Obstacle& o = s.obstacles.shapes[static_cast<std::size_t>(k)];
    glm::vec2 n;
    float clear = nav::surface(o, w.pos, n) - r;
    if (clear >= wallLook) return;
    lines.push_back(nav::wall(n, clear, WALL_HORIZON));
    turnAlong(n, clear, w.pos - o.center);
  });
  if (!rest) {
    for (int k = 0; k < count; ++k) {
      const Body& b =
          s.slotBodies[static_cast<std::size_t>(near[static_cast<std::size_t>(k)].body)];
      if (b.dodges || b.resting) continue;
      // A unit that never dodges would hold a walk aimed straight at it for ever.
      glm::vec2 d = w.pos - b.pos;
      float dist = std::sqrt(near[static_cast<std::size_t>(k)].dist2);
      if (dist < 1e-4f) continue;
      float clear = dist - r - b.radius;
      if (clear < wallLook) turnAlong(d / dist, clear, d);
    }
  }
  std::size_t hard = lines.size();
  // Oncoming walkers: lean to the right, so that two streams meeting head on fall into
  // lanes instead of pressing into a wall.
  float wantSpeed = std::sqrt(length2(want));
  if (wantSpeed > 1e-4f) {
    glm::vec2 dir = want / wantSpeed;
    float oncoming = 0;
    for (int k = 0; k < count; ++k) {
      const Body& b =
          s.slotBodies[static_cast<std::size_t>(near[static_cast<std::size_t>(k)].body)];
      glm::vec2 ahead = b.pos - w.pos;
      if (!b.dodges || glm::dot(ahead, dir) <= 0) continue;
      float head = -glm::dot(b.vel, dir) / std::max(maxSpeed, 1e-4f);
      // A unit ahead going the same way and already leaning passes the lean back, so a
      // whole column moves aside rather than only its front.
      float follow =
          head < 0 ? FOLLOW * glm::dot(b.vel, rightOf(dir)) / std::max(maxSpeed, 1e-4f) : 0.0f;
      oncoming = std::max(oncoming, std::clamp(std::max(head, follow), 0.0f, 1.0f));
    }
    if (oncoming > 0)
      want = glm::normalize(dir + rightOf(dir) * (KEEP_RIGHT * oncoming)) * wantSpeed;
  }
  for (int k = 0; k < count; ++k) {
    const Body& b = s.slotBodies[static_cast<std::size_t>(near[static_cast<std::size_t>(k)].body)];
    // A resting unit steps aside for a walker that comes within reach: then both dodge.
    float yield = r + b.radius + YIELD_REACH;
    bool reciprocal =
        b.dodges || (b.resting && near[static_cast<std::size_t>(k)].dist2 < yield * yield);
    // Who is on the way has the right of way over one at rest.
    float share = !reciprocal               ? 1.0f
                  : a.resting() && b.dodges ? 1 - WAY_SHARE
                  : b.dodges                ? 0.5f
                                            : WAY_SHARE;
    glm::vec2 otherVel = reciprocal ? b.vel : glm::vec2(0.0f);
    lines.push_back(
        nav::avoid(b.pos - w.pos, current, otherVel, r + b.radius, TIME_HORIZON, share, dt));
  }
  glm::vec2 chosen = nav::solve(lines, hard, maxSpeed, want, space.projected);

  glm::vec2 change = chosen - current;
  float maxChange = std::max(a.acceleration, 0.0f) * dt;
  float change2 = length2(change);
  if (change2 > maxChange * maxChange) change *= maxChange / std::sqrt(change2);
  return {current + change, correction, rest};
}

// Static obstacles and the ground's edge are hard: a step that would end inside an
// obstacle or off the walkable area is pushed back.
void keepOutOfObstacles(const StepState& s, float r, glm::vec2& pos, glm::vec2& vel) {
  s.obstacles.grid.forEachNear(pos, 0.0f, [&](int k) {
    glm::vec2 n;
    float sd = nav::surface(s.obstacles.shapes[static_cast<std::size_t>(k)], pos, n);
    if (sd >= r) return;
    pos += n * (r - sd);
    float into = glm::dot(vel, n);
    if (into < 0) vel -= n * into;
  });
  glm::vec2 edge = nav::keepInside(s.areas, r, pos);
  float out = glm::dot(vel, edge);
  if (out > 0) vel -= edge * out;
}

// [SECTION] The crowd

// Buckets the bodies and obstacles for the agents' look-ups around them. The buckets of a
// crowd at rest, or of the same obstacles under units within the same bounds, come out as
// before and are not sorted again; kept bit for bit, as any change of a bucket's content or
// order would show.
Limits fillGrids(StepState& s) {
  float maxRadius = 0, maxBodyRadius = 0;
  glm::vec2 lo = s.walkers.front().pos, hi = lo;
  for (const Walker& w : s.walkers) {
    maxRadius = std::max(maxRadius, w.agent->radius);
    lo = glm::min(lo, w.pos);
    hi = glm::max(hi, w.pos);
  }
  for (const Body& b : s.bodies) {
    maxBodyRadius = std::max(maxBodyRadius, b.radius);
    lo = glm::min(lo, b.pos);
    hi = glm::max(hi, b.pos);
  }
  maxRadius = std::max(maxRadius, maxBodyRadius);
  float cell = std::max(2 * maxRadius, 0.25f);
  float inflate = maxRadius + OBSTACLE_LOOK;
  StepState::BodyLayout bodyLayout{lo, hi, cell};
  if (!(bodyLayout == s.bodyLayout && s.bodyPoints == s.filledPoints)) {
    s.bodyLayout = bodyLayout;
    s.filledPoints = s.bodyPoints;
    s.bodyGrid.layOut(lo, hi, cell);
    s.bodyGrid.fillPoints(s.bodyPoints);
  }
  // The bodies' other data (velocities, targets) changes while they stand: copied anew.
  s.slotBodies.clear();
  s.slotPoints.clear();
  for (int j : s.bodyGrid.items()) {
    s.slotBodies.push_back(s.bodies[static_cast<std::size_t>(j)]);
    s.slotPoints.push_back(s.bodyPoints[static_cast<std::size_t>(j)]);
  }
  Obstacles& o = s.obstacles;
  Obstacles::Layout layout{lo, hi, cell, inflate, o.generation};
  if (!(layout == o.filled)) {
    o.filled = layout;
    o.grid.layOut(lo, hi, cell);
    o.rects.clear();
    for (const Obstacle& shape : o.shapes) {
      glm::vec2 half = shape.reach() + inflate;
      o.rects.emplace_back(shape.center - half, shape.center + half);
    }
    o.grid.fillRects(o.rects);
  }
  return {maxBodyRadius};
}

}  // namespace

void steerCrowd(StepState& s, float dt) {
  Limits lim = fillGrids(s);
  Workers& workers = Workers::get();
  s.lanes.resize(static_cast<std::size_t>(workers.lanes()));
  for (SteerSpace& space : s.lanes) {
    space.near.resize(s.slotPoints.size() + 1);
    space.inReach.resize(s.slotPoints.size() + 1);
  }
  s.moves.resize(s.walkers.size());
  workers.run(s.walkers.size(), STEER_SLICE, [&](std::size_t begin, std::size_t end, int lane) {
    SteerSpace& space = s.lanes[static_cast<std::size_t>(lane)];
    for (std::size_t i = begin; i < end; ++i) {
      Walker& w = s.walkers[i];
      Steering st = steer(s, space, w, lim, dt);
      glm::vec2 pos = w.pos + st.velocity * dt + st.correction;
      glm::vec2 vel = st.velocity;
      keepOutOfObstacles(s, std::max(w.agent->radius, 0.0f), pos, vel);
      w.vel = vel;
      w.rest = st.rest;
      s.moves[i] = pos;
      settle(w, pos, dt);
    }
  });
}

}  // namespace engine::nav
