#include "units/单位快照.h"

#include <algorithm>
#include <cmath>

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

engine::GameObject* 单位快照::最近存活(const 列表& list, const glm::vec3& from,
                                       float& bestDistance2) {
  const std::vector<列表单位>& entries = of(list);
  if (!gridReady_) buildGrid();
  // The first entry of the list among equally near ones: the order a plain scan keeps.
  int best = -1;
  float bestD = 0;
  auto consider = [&](int i) {
    const 列表单位& e = entries[static_cast<std::size_t>(i)];
    if (!e.存活()) return;
    float d = 战斗::距离平方(from, e.position);
    if (best < 0 || d < bestD || (d == bestD && i < best)) {
      best = i;
      bestD = d;
    }
  };
  bool finite = std::isfinite(from.x) && std::isfinite(from.y) && std::isfinite(from.z);
  if (entries.size() < 网格起点 || !gridUsable_ || !finite) {
    for (std::size_t i = 0; i < entries.size(); ++i) consider(static_cast<int>(i));
  } else {
    // Squares of growing reach: an entry within the reach lies in the square, so a best
    // that near is the nearest of all. The square is a hair wider than the reach so that
    // rounding at its edge cannot leave such an entry out.
    glm::vec2 at(from.x, from.z);
    for (float reach = grid_.cellSize();; reach *= 2) {
      grid_.forEachNear(at, reach * 1.001f + 1e-4f, consider);
      if (best >= 0 && bestD <= reach * reach) break;
      bool coversAll = at.x - reach <= lo_.x && at.x + reach >= hi_.x && at.y - reach <= lo_.y &&
                       at.y + reach >= hi_.y;
      if (coversAll) break;
    }
  }
  if (best < 0) return nullptr;
  bestDistance2 = bestD;
  return entries[static_cast<std::size_t>(best)].object;
}

单位快照& 单位快照::敌人() {
  static 单位快照 snapshot;
  return snapshot;
}

单位快照& 单位快照::友方() {
  static 单位快照 snapshot;
  return snapshot;
}
