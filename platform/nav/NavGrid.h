#pragma once
// A uniform grid of buckets on the ground plane (x, z), rebuilt every navigation step, so
// that an agent looks only at the bodies and obstacles near it.
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class NavGrid {
 public:
  /// Covers [lo, hi] with square cells of about `cell`; cells grow when the area would
  /// need more than a fixed number of them. Callers pass finite bounds; a span that is not
  /// (or a cell that is not) lays out one cell, so that bad input costs only the sorting.
  void layOut(glm::vec2 lo, glm::vec2 hi, float cell);

  /// Buckets item i at points[i].
  void fillPoints(const std::vector<glm::vec2>& points);
  /// Buckets item i in every cell that the rectangle {min.x, min.y, max.x, max.y} touches.
  void fillRects(const std::vector<glm::vec4>& rects);

  [[nodiscard]] int cellX(float x) const { return clampCell((x - origin_.x) / cell_, width_); }
  [[nodiscard]] int cellZ(float z) const { return clampCell((z - origin_.y) / cell_, depth_); }
  [[nodiscard]] float cellSize() const { return cell_; }

  /// Calls fn(item) for the items of every cell that the square around `at` touches.
  template <class F>
  void forEachNear(glm::vec2 at, float reach, F&& fn) const {
    forEachSlotNear(at, reach, [&](int k) { fn(items_[static_cast<std::size_t>(k)]); });
  }
  /// The same by slot: the place of the item in cell order (see items()), so that data
  /// laid out in that order is read front to back.
  template <class F>
  void forEachSlotNear(glm::vec2 at, float reach, F&& fn) const {
    forEachSlotRun(at, reach, [&](int begin, int end) {
      for (int k = begin; k < end; ++k) fn(k);
    });
  }
  /// The same as runs: fn(begin, end) for the slots of each row, so that a caller can
  /// loop over them itself.
  template <class F>
  void forEachSlotRun(glm::vec2 at, float reach, F&& fn) const {
    int x0 = cellX(at.x - reach), x1 = cellX(at.x + reach);
    int z0 = cellZ(at.y - reach), z1 = cellZ(at.y + reach);
    // The cells of one row are neighbours in the flat array: one run of items per row.
    for (int z = z0; z <= z1; ++z) {
      fn(start_[static_cast<std::size_t>(z * width_ + x0)],
         start_[static_cast<std::size_t>(z * width_ + x1 + 1)]);
    }
  }
  /// Calls fn(item) for the items of the cells in one row from x0 to x1, both included and
  /// clamped to the grid; rows outside it have none.
  template <class F>
  void forEachInRow(int z, int x0, int x1, F&& fn) const {
    if (z < 0 || z >= depth_) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, width_ - 1);
    if (x0 > x1) return;
    int end = start_[static_cast<std::size_t>(z * width_ + x1 + 1)];
    for (int k = start_[static_cast<std::size_t>(z * width_ + x0)]; k < end; ++k) {
      fn(items_[static_cast<std::size_t>(k)]);
    }
  }
  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int depth() const { return depth_; }
  /// The items in cell order, one slot each (points fill one slot per item).
  [[nodiscard]] const std::vector<int>& items() const { return items_; }

 private:
  // Compared before the cast: a float beyond int's range (or NaN) must never reach it.
  static int clampCell(float v, int count) {
    if (!(v >= 0)) return 0;
    if (v >= static_cast<float>(count)) return count - 1;
    return static_cast<int>(v);
  }
  template <class CellsOf>
  void fill(int count, CellsOf&& cellsOf);

  glm::vec2 origin_{0.0f};
  float cell_ = 1;
  int width_ = 1, depth_ = 1;
  std::vector<int> start_{0, 0};  ///< per cell, where its items begin in items_; one extra
  std::vector<int> items_;
  std::vector<int> scratch_;
};

}  // namespace engine
