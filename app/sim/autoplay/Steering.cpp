#include "app/sim/autoplay/Steering.h"

#include <algorithm>
#include <cmath>
#include <queue>

#include "platform/input/Joystick.h"
#include "platform/nav/NavMove.h"
#include "platform/scene/World.h"

namespace autoplay {
namespace {
constexpr float CELL = 0.5f;        ///< world units per grid cell
constexpr float MARGIN = 12.0f;     ///< ground read around the hero and the goal
constexpr float CLEARANCE = 0.15f;  ///< kept between the hero's body and a blocker
constexpr float WAYPOINT_REACHED = 0.4f;
constexpr double HEADWAY_EVERY = 0.6;  ///< seconds between two headway checks
constexpr float MIN_HEADWAY = 0.8f;    ///< world units the hero must make in that time
constexpr int MAX_REPLANS = 4;         ///< fresh paths before a goal counts as unreachable
/// What crossing a blocked cell costs, in cells walked. The ground read counts the bodies of
/// units too, which move on; a hero hemmed in by his own soldiers still finds a way out,
/// while a wall or a river is always worth the walk around.
constexpr float BLOCKED_COST = 200.0f;
constexpr double GROUND_FRESH = 3.0;  ///< seconds a ground read serves new plans

glm::vec2 flat(glm::vec3 v) {
  return {v.x, v.z};
}

engine::GameObject* heroNode() {
  engine::Joystick* j = engine::Joystick::Ptr.get();
  return j ? j->target.get() : nullptr;
}

}  // namespace

bool Steering::Grid::inside(int x, int z) const {
  return x >= 0 && z >= 0 && x < width && z < depth;
}

bool Steering::Grid::ok(int x, int z) const {
  return x >= 0 && z >= 0 && x < width && z < depth &&
         free[static_cast<std::size_t>(z * width + x)] != 0;
}

glm::ivec2 Steering::Grid::cellOf(glm::vec2 p) const {
  return {static_cast<int>(std::floor((p.x - origin.x) / CELL)),
          static_cast<int>(std::floor((p.y - origin.y) / CELL))};
}

glm::vec2 Steering::Grid::centre(glm::ivec2 c) const {
  return origin + (glm::vec2(c) + 0.5f) * CELL;
}

void Steering::walkTo(glm::vec3 goal, float within) {
  bool same = state_ != State::Idle && glm::distance(flat(goal), flat(goal_)) < 0.5f &&
              std::abs(within - within_) < 1e-3f;
  if (same) return;
  goal_ = goal;
  within_ = within;
  state_ = State::Walking;
  path_.clear();
  replans_ = 0;
  checkAt_ = clock_ + HEADWAY_EVERY;
  if (engine::GameObject* hero = heroNode()) checkFrom_ = hero->position();
}

void Steering::stop() {
  state_ = State::Idle;
  path_.clear();
  letGo();
}

void Steering::letGo() {
  if (!holding_) return;
  holding_ = false;
  if (engine::Joystick* j = engine::Joystick::Ptr.get()) j->release();
}

void Steering::hold(glm::vec2 toward) {
  engine::Joystick* j = engine::Joystick::Ptr.get();
  if (!j) return;
  j->hold(j->deflectionToward(glm::vec3(toward.x, 0, toward.y)));
  holding_ = true;
}

void Steering::readGround(glm::vec2 from, glm::vec2 to) {
  engine::GameObject* hero = heroNode();
  glm::vec2 lo = glm::min(from, to) - MARGIN, hi = glm::max(from, to) + MARGIN;
  grid_.origin = lo;
  grid_.width = static_cast<int>(std::ceil((hi.x - lo.x) / CELL));
  grid_.depth = static_cast<int>(std::ceil((hi.y - lo.y) / CELL));
  grid_.free.assign(static_cast<std::size_t>(grid_.width * grid_.depth), 0);
  float r = (hero ? engine::navBodyRadius(*hero) : 0.4f) + CLEARANCE;
  // A cell is free when a body set down at its centre is not pushed aside: the same move
  // query that stops the hero's steps.
  for (int z = 0; z < grid_.depth; ++z) {
    for (int x = 0; x < grid_.width; ++x) {
      glm::vec2 c = grid_.centre({x, z});
      glm::vec3 at(c.x, 0, c.y);
      glm::vec3 got = engine::navMove(hero, at, at, r);
      grid_.free[static_cast<std::size_t>(z * grid_.width + x)] =
          glm::distance(flat(got), c) < 0.02f ? 1 : 0;
    }
  }
}

bool Steering::clearLine(glm::vec2 a, glm::vec2 b) const {
  float len = glm::distance(a, b);
  int n = std::max(1, static_cast<int>(std::ceil(len / (CELL * 0.5f))));
  for (int i = 0; i <= n; ++i) {
    glm::ivec2 c = grid_.cellOf(glm::mix(a, b, static_cast<float>(i) / static_cast<float>(n)));
    if (!grid_.ok(c.x, c.y)) return false;
  }
  return true;
}

bool Steering::plan(glm::vec3 heroAt) {
  glm::vec2 from = flat(heroAt), to = flat(goal_);
  // The ground read is the costly part of a plan; a recent one that covers the walk with
  // room to go round what is in the way serves again.
  auto covers = [&](glm::vec2 p) {
    glm::vec2 lo = grid_.origin + MARGIN * 0.5f;
    glm::vec2 hi = grid_.origin + glm::vec2(grid_.width, grid_.depth) * CELL - MARGIN * 0.5f;
    return p.x >= lo.x && p.y >= lo.y && p.x <= hi.x && p.y <= hi.y;
  };
  if (groundStale_ || clock_ - groundAt_ > GROUND_FRESH || !covers(from) || !covers(to)) {
    readGround(from, to);
    groundAt_ = clock_;
    groundStale_ = false;
  }
  path_.clear();
  glm::ivec2 start = grid_.cellOf(from), end = grid_.cellOf(to);
  auto index = [&](glm::ivec2 c) { return c.y * grid_.width + c.x; };
  // The goal itself may sit on a blocker (a trigger beside a wall): the nearest free cell
  // within reach of it stands in.
  if (!grid_.ok(end.x, end.y)) {
    int best = -1;
    float bestD = 1e9f;
    int reach = static_cast<int>(std::ceil(std::max(within_, 1.0f) / CELL)) + 2;
    for (int dz = -reach; dz <= reach; ++dz) {
      for (int dx = -reach; dx <= reach; ++dx) {
        glm::ivec2 c = end + glm::ivec2(dx, dz);
        if (!grid_.ok(c.x, c.y)) continue;
        float d = glm::distance(grid_.centre(c), to);
        if (d < bestD) bestD = d, best = index(c);
      }
    }
    if (best < 0) return false;
    end = {best % grid_.width, best / grid_.width};
  }
  if (!grid_.inside(start.x, start.y)) return false;

  const std::size_t cells = grid_.free.size();
  std::vector<float> cost(cells, 1e30f);
  std::vector<int> came(cells, -1);
  std::vector<unsigned char> closed(cells, 0);
  using Entry = std::pair<float, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  auto guess = [&](glm::ivec2 c) { return glm::distance(glm::vec2(c), glm::vec2(end)); };
  cost[static_cast<std::size_t>(index(start))] = 0;
  open.push({guess(start), index(start)});
  const glm::ivec2 steps[8] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                               {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
  bool found = false;
  while (!open.empty()) {
    int i = open.top().second;
    open.pop();
    glm::ivec2 c(i % grid_.width, i / grid_.width);
    if (c == end) {
      found = true;
      break;
    }
    if (closed[static_cast<std::size_t>(i)]) continue;  // a stale entry
    closed[static_cast<std::size_t>(i)] = 1;
    float here = cost[static_cast<std::size_t>(i)];
    for (glm::ivec2 d : steps) {
      glm::ivec2 n = c + d;
      if (!grid_.inside(n.x, n.y)) continue;
      bool diagonal = d.x != 0 && d.y != 0;
      // No cutting a corner between two blocked cells.
      if (diagonal && (!grid_.ok(c.x + d.x, c.y) || !grid_.ok(c.x, c.y + d.y))) continue;
      float step = (diagonal ? 1.4142f : 1.0f) + (grid_.ok(n.x, n.y) ? 0.0f : BLOCKED_COST);
      auto ni = static_cast<std::size_t>(index(n));
      if (here + step < cost[ni]) {
        cost[ni] = here + step;
        came[ni] = i;
        open.push({here + step + guess(n), index(n)});
      }
    }
  }
  if (!found) return false;
  std::vector<glm::vec2> cellsBack;
  for (int i = index(end); i != index(start) && i >= 0; i = came[static_cast<std::size_t>(i)]) {
    cellsBack.push_back(grid_.centre({i % grid_.width, i / grid_.width}));
  }
  std::reverse(cellsBack.begin(), cellsBack.end());
  cellsBack.push_back(to);
  // Straightened: each waypoint is the farthest one still in clear sight of the last.
  glm::vec2 at = from;
  std::size_t k = 0;
  while (k < cellsBack.size()) {
    std::size_t far = k;
    for (std::size_t j = cellsBack.size(); j-- > k + 1;) {
      if (clearLine(at, cellsBack[j])) {
        far = j;
        break;
      }
    }
    path_.push_back(cellsBack[far]);
    at = cellsBack[far];
    k = far + 1;
  }
  return true;
}

void Steering::frame(double clock) {
  clock_ = clock;
  if (state_ != State::Walking) {
    letGo();
    return;
  }
  engine::GameObject* hero = heroNode();
  if (!hero || !hero->activeInHierarchy()) {
    letGo();
    return;
  }
  glm::vec3 at = hero->position();
  glm::vec2 to = flat(goal_) - flat(at);
  if (glm::length(to) <= within_) {
    state_ = State::Arrived;
    path_.clear();
    letGo();
    return;
  }
  if (clock >= checkAt_) {
    bool stuck = glm::distance(flat(at), flat(checkFrom_)) < MIN_HEADWAY;
    checkAt_ = clock + HEADWAY_EVERY;
    checkFrom_ = at;
    if (stuck) {
      if (++replans_ > MAX_REPLANS) {
        state_ = State::Blocked;
        letGo();
        return;
      }
      path_.clear();
      groundStale_ = true;
    }
  }
  if (path_.empty() && !plan(at)) {
    state_ = State::Blocked;
    letGo();
    return;
  }
  while (path_.size() > 1 && glm::distance(path_.front(), flat(at)) < WAYPOINT_REACHED) {
    path_.erase(path_.begin());
  }
  hold(path_.front() - flat(at));
}

}  // namespace autoplay
