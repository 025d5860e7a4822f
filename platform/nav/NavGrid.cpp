#include "platform/nav/NavGrid.h"

namespace engine {
namespace {
// Beyond this the cells grow instead, so a few far-flung units cannot make the grid huge.
constexpr long MAX_CELLS = 1 << 16;
}  // namespace

void NavGrid::layOut(glm::vec2 lo, glm::vec2 hi, float cell) {
  cell_ = std::max(cell, 1e-3f);
  glm::vec2 span = glm::max(hi - lo, glm::vec2(0.0f));
  auto cellsFor = [&](float size) {
    return glm::ivec2(static_cast<int>(span.x / size) + 1, static_cast<int>(span.y / size) + 1);
  };
  glm::ivec2 n = cellsFor(cell_);
  while (static_cast<long>(n.x) * n.y > MAX_CELLS) {
    cell_ *= 2;
    n = cellsFor(cell_);
  }
  origin_ = lo;
  width_ = n.x;
  depth_ = n.y;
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
