#include "platform/nav/NavGrid.h"

#include <cmath>

namespace engine {
namespace {
// Beyond this the cells grow instead, so a few far-flung units cannot make the grid huge.
constexpr long MAX_CELLS = 1 << 16;
}  // namespace

void NavGrid::layOut(glm::vec2 lo, glm::vec2 hi, float cell) {
  origin_ = lo;
  width_ = depth_ = 1;
  cell_ = std::isfinite(cell) ? std::max(cell, 1e-3f) : 1.0f;
  // In double, so that the counts are compared before any of them becomes an int.
  double spanX = static_cast<double>(hi.x) - lo.x, spanZ = static_cast<double>(hi.y) - lo.y;
  if (!std::isfinite(spanX) || !std::isfinite(spanZ) || !std::isfinite(lo.x) ||
      !std::isfinite(lo.y)) {
    origin_ = glm::vec2(0.0f);
    return;
  }
  spanX = std::max(spanX, 0.0);
  spanZ = std::max(spanZ, 0.0);
  double size = cell_;
  auto count = [&](double span) { return std::floor(span / size) + 1; };
  // Doubling ends: the spans are finite, so some size covers each with one cell.
  while (count(spanX) * count(spanZ) > static_cast<double>(MAX_CELLS)) size *= 2;
  cell_ = static_cast<float>(size);
  width_ = static_cast<int>(count(spanX));
  depth_ = static_cast<int>(count(spanZ));
}

template <class CellsOf>
void NavGrid::fill(int count, CellsOf&& cellsOf) {
  // Counting sort into one flat array: two passes, no allocation once warmed up.
  std::size_t cells = static_cast<std::size_t>(width_) * static_cast<std::size_t>(depth_);
  start_.assign(cells + 1, 0);
  for (int i = 0; i < count; ++i) cellsOf(i, [&](int c) { ++start_[c + 1]; });
  for (std::size_t c = 0; c < cells; ++c) start_[c + 1] += start_[c];
  items_.resize(static_cast<std::size_t>(start_[cells]));
  std::vector<int>& next = scratch_;
  next.assign(start_.begin(), start_.end() - 1);
  for (int i = 0; i < count; ++i) cellsOf(i, [&](int c) { items_[next[c]++] = i; });
}

void NavGrid::fillPoints(const std::vector<glm::vec2>& points) {
  fill(static_cast<int>(points.size()),
       [&](int i, auto&& put) { put(cellZ(points[i].y) * width_ + cellX(points[i].x)); });
}

void NavGrid::fillRects(const std::vector<glm::vec4>& rects) {
  fill(static_cast<int>(rects.size()), [&](int i, auto&& put) {
    const glm::vec4& r = rects[i];
    for (int z = cellZ(r.y); z <= cellZ(r.w); ++z) {
      for (int x = cellX(r.x); x <= cellX(r.z); ++x) put(z * width_ + x);
    }
  });
}

}  // namespace engine
