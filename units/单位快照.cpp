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
  // About one entry a cell.
  glm::vec2 span = hi_ - lo_;
  float cell = std::sqrt(std::max(span.x * span.y, 1.0f) / static_cast<float>(points_.size()));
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
    // Rings of cells round the asker's cell (the nearest one when it stands outside the
    // grid). After each ring, the cells not yet seen lie beyond the ring's edges, so every
    // entry nearer than the nearest such edge has been seen, and a best that near is the
    // nearest. A hair is taken off that distance, so that rounding at a cell's edge or a
    // tie with an unseen entry cannot end the search early.
    int cx = grid_.cellX(from.x), cz = grid_.cellZ(from.z);
    int rings = std::max(grid_.width(), grid_.depth());
    float cell = grid_.cellSize();
    // How far the asker stands off the grid along each axis: every cell is that far too.
    auto off = [&](float at, float origin, int count) {
      return std::max({0.0f, origin - at, at - (origin + static_cast<float>(count) * cell)});
    };
    float offX = off(from.x, lo_.x, grid_.width()), offZ = off(from.z, lo_.y, grid_.depth());
    auto unseenBeyond = [&](int k) {
      float gap2 = std::numeric_limits<float>::infinity();
      // The cells past the ring on one axis, which lie at least `across` off on the other.
      auto edge = [&](int c, float origin, float at, int count, float across) {
        float a2 = across * across;
        if (c + k + 1 < count) {
          float g = std::max(origin + static_cast<float>(c + k + 1) * cell - at, 0.0f);
          gap2 = std::min(gap2, g * g + a2);
        }
        if (c - k - 1 >= 0) {
          float g = std::max(at - (origin + static_cast<float>(c - k) * cell), 0.0f);
          gap2 = std::min(gap2, g * g + a2);
        }
      };
      edge(cx, lo_.x, from.x, grid_.width(), offZ);
      edge(cz, lo_.y, from.z, grid_.depth(), offX);
      return std::sqrt(gap2);
    };
    for (int k = 0; k <= rings; ++k) {
      if (k == 0) {
        grid_.forEachInRow(cz, cx, cx, consider);
      } else {
        grid_.forEachInRow(cz - k, cx - k, cx + k, consider);
        grid_.forEachInRow(cz + k, cx - k, cx + k, consider);
        for (int z = cz - k + 1; z <= cz + k - 1; ++z) {
          grid_.forEachInRow(z, cx - k, cx - k, consider);
          grid_.forEachInRow(z, cx + k, cx + k, consider);
        }
      }
      float seen = unseenBeyond(k);
      if (std::isinf(seen)) break;  // every cell seen
      seen = seen * 0.999f - 1e-4f;
      if (best >= 0 && seen > 0 && bestD < seen * seen) break;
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
