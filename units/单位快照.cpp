#include "units/单位快照.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/scene/Time.h"
#include "units/战斗工具.h"

namespace {
/// Below this many entries a plain scan is as quick as laying out the grid.
constexpr std::size_t 网格起点 = 24;
}  // namespace

bool 单位快照::sameList(const 列表& list) const {
  if (list.size() != size_ || static_cast<const void*>(list.data()) != data_) return false;
  if (list.empty()) return true;
  auto same = [](engine::HandleTable::Id a, engine::HandleTable::Id b) {
    return a.index == b.index && a.generation == b.generation;
  };
  return same(list.front().id(), front_) && same(list.back().id(), back_);
}

const std::vector<列表单位>& 单位快照::of(const 列表& list) {
  // Handles compare by slot and generation, so a list of new units never passes for the
  // old one, even right after a world reset.
  if (frame_ == engine::Time::frameCount() && sameList(list)) return entries_;
  frame_ = engine::Time::frameCount();
  size_ = list.size();
  data_ = list.data();
  front_ = list.empty() ? engine::HandleTable::Id{} : list.front().id();
  back_ = list.empty() ? engine::HandleTable::Id{} : list.back().id();
  gridReady_ = false;
  entries_.resize(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    engine::GameObject* o = list[i].get();
    entries_[i] = {o, 士兵::of(o), o ? o->position() : glm::vec3(0.0f)};
  }
  return entries_;
}

void 单位快照::buildGrid() {
  gridReady_ = true;
  points_.resize(entries_.size());
  gridUsable_ = true;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const glm::vec3& p = entries_[i].position;
    gridUsable_ &= std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
    points_[i] = {p.x, p.z};
  }
  if (!gridUsable_ || points_.empty()) return;
  lo_ = hi_ = points_.front();
  for (const glm::vec2& p : points_) {
    lo_ = glm::min(lo_, p);
    hi_ = glm::max(hi_, p);
  }
  // About four entries a cell: a search reads few more entries than with one a cell, and
  // passes over far fewer cells.
  glm::vec2 span = hi_ - lo_;
  float cell = 2 * std::sqrt(std::max(span.x * span.y, 1.0f) / static_cast<float>(points_.size()));
  grid_.layOut(lo_, hi_, std::max(cell, 0.5f));
  grid_.fillPoints(points_);
}

bool 单位快照::useGrid(const glm::vec3& from) {
  if (!gridReady_) buildGrid();
  bool finite = std::isfinite(from.x) && std::isfinite(from.y) && std::isfinite(from.z);
  return entries_.size() >= 网格起点 && gridUsable_ && finite;
}

engine::GameObject* 单位快照::最近存活(const 列表& list, const glm::vec3& from,
                                       float& bestDistance2) {
  const std::vector<列表单位>& entries = of(list);
  // The first entry of the list among equally near ones: the order a plain scan keeps.
  int best = -1;
  float bestD = 0;
  // Health is read only for an entry that would win: it lives in the unit's body, away
  // from the entries, and most entries seen are farther than the best so far.
  auto consider = [&](int i) {
    const 列表单位& e = entries[static_cast<std::size_t>(i)];
    float d = 战斗::距离平方(from, e.position);
    if (best >= 0 && !(d < bestD || (d == bestD && i < best))) return;
    if (!e.存活()) return;
    best = i;
    bestD = d;
  };
  if (!useGrid(from)) {
    for (std::size_t i = 0; i < entries.size(); ++i) consider(static_cast<int>(i));
  } else {
    // Row by row outward from the asker's row (the nearest one when it stands outside the
    // grid), each row cell by cell outward from the asker's column; a side stops at the
    // first cell, or row, that lies farther than the best so far, as every one past it
    // lies farther still. So only the cells nearer than the answer are read, however far
    // off the asker stands.
    const float cell = grid_.cellSize();
    const int cx = grid_.cellX(from.x), cz = grid_.cellZ(from.z);
    auto gap = [&](int c, float origin, float at) {
      float low = origin + static_cast<float>(c) * cell;
      return std::max({0.0f, low - at, at - (low + cell)});
    };
    // A hair is added to the best distance, so that rounding at a cell's edge or a tie
    // with an entry past it cannot pass over one as near as the best.
    float boundFor = -1, bound2 = std::numeric_limits<float>::infinity();
    auto fartherThanBest = [&](float gap2) {
      if (best < 0) return false;
      if (boundFor != bestD) {
        boundFor = bestD;
        float bound = std::sqrt(bestD) * 1.001f + 1e-4f;
        bound2 = bound * bound;
      }
      return gap2 > bound2;
    };
    auto row = [&](int z) {
      float gz = gap(z, lo_.y, from.z);
      if (fartherThanBest(gz * gz)) return false;
      grid_.forEachInRow(z, cx, cx, consider);
      auto side = [&](int x) {
        float gx = gap(x, lo_.x, from.x);
        if (fartherThanBest(gx * gx + gz * gz)) return false;
        grid_.forEachInRow(z, x, x, consider);
        return true;
      };
      for (int x = cx - 1; x >= 0 && side(x); --x) {
      }
      for (int x = cx + 1; x < grid_.width() && side(x); ++x) {
      }
      return true;
    };
    row(cz);
    bool up = true, down = true;
    for (int k = 1; up || down; ++k) {
      if (up) up = cz + k < grid_.depth() && row(cz + k);
      if (down) down = cz - k >= 0 && row(cz - k);
    }
  }
  if (best < 0) return nullptr;
  bestDistance2 = bestD;
  return entries[static_cast<std::size_t>(best)].object;
}

const 列表单位* 单位快照::首个在内(const 列表& list, const glm::vec3& from, float distance) {
  const std::vector<列表单位>& entries = of(list);
  float reach2 = distance * distance;
  if (!useGrid(from) || !std::isfinite(distance)) {
    for (const 列表单位& e : entries) {
      if (e.存活() && 战斗::距离平方(from, e.position) <= reach2) return &e;
    }
    return nullptr;
  }
  int first = -1;
  grid_.forEachNear(glm::vec2(from.x, from.z), std::max(distance, 0.0f) * 1.001f + 1e-4f,
                    [&](int i) {
                      if (first >= 0 && i > first) return;
                      const 列表单位& e = entries[static_cast<std::size_t>(i)];
                      if (战斗::距离平方(from, e.position) <= reach2 && e.存活()) first = i;
                    });
  return first < 0 ? nullptr : &entries[static_cast<std::size_t>(first)];
}

单位快照& 单位快照::敌人() {
  static 单位快照 snapshot;
  return snapshot;
}

单位快照& 单位快照::友方() {
  static 单位快照 snapshot;
  return snapshot;
}
