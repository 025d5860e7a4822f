#include "platform/tween/CatmullRomPath.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Centripetal knot spacing: the square root of the chord length. It never loops or cusps
// between close points, which uniform spacing does on a tight turn.
float knotStep(const glm::vec3& a, const glm::vec3& b) {
  glm::vec3 d = b - a;
  return std::max(std::sqrt(std::sqrt(glm::dot(d, d))), 1e-4f);
}

glm::vec3 lerpKnots(const glm::vec3& a, const glm::vec3& b, float ta, float tb, float t) {
  return (tb - t) / (tb - ta) * a + (t - ta) / (tb - ta) * b;
}
}  // namespace

CatmullRomPath::CatmullRomPath(const std::vector<glm::vec3>& points, int resolution)
    : resolution_(std::max(1, resolution)) {
  std::vector<glm::vec3> unique;
  for (const glm::vec3& p : points) {
    if (unique.empty() || glm::distance(unique.back(), p) > 1e-5f) unique.push_back(p);
  }
  if (unique.empty()) return;
  points_.reserve(unique.size() + 2);
  // Phantom ends mirror the neighbouring point, so the curve leaves the first point and
  // reaches the last one heading along the end segments.
  std::size_t n = unique.size();
  points_.push_back(n > 1 ? 2.0f * unique[0] - unique[1] : unique[0]);
  points_.insert(points_.end(), unique.begin(), unique.end());
  points_.push_back(n > 1 ? 2.0f * unique[n - 1] - unique[n - 2] : unique[0]);

  std::size_t segments = n - 1;
  cumulative_.assign(1, 0.0f);
  cumulative_.reserve(segments * static_cast<std::size_t>(resolution_) + 1);
  glm::vec3 prev = unique[0];
  for (std::size_t s = 0; s < segments; ++s) {
    for (int k = 1; k <= resolution_; ++k) {
      glm::vec3 p = segmentPoint(s, static_cast<float>(k) / static_cast<float>(resolution_));
      cumulative_.push_back(cumulative_.back() + glm::distance(prev, p));
      prev = p;
    }
  }
}

glm::vec3 CatmullRomPath::segmentPoint(std::size_t segment, float u) const {
  const glm::vec3& p0 = points_[segment];
  const glm::vec3& p1 = points_[segment + 1];
  const glm::vec3& p2 = points_[segment + 2];
  const glm::vec3& p3 = points_[segment + 3];
  if (u <= 0) return p1;
  if (u >= 1) return p2;
  // Barry and Goldman's pyramid form of the non-uniform Catmull-Rom segment.
  float t0 = 0, t1 = t0 + knotStep(p0, p1), t2 = t1 + knotStep(p1, p2), t3 = t2 + knotStep(p2, p3);
  float t = t1 + u * (t2 - t1);
  glm::vec3 a1 = lerpKnots(p0, p1, t0, t1, t);
  glm::vec3 a2 = lerpKnots(p1, p2, t1, t2, t);
  glm::vec3 a3 = lerpKnots(p2, p3, t2, t3, t);
  glm::vec3 b1 = lerpKnots(a1, a2, t0, t2, t);
  glm::vec3 b2 = lerpKnots(a2, a3, t1, t3, t);
  return lerpKnots(b1, b2, t1, t2, t);
}

glm::vec3 CatmullRomPath::at(float fraction) const {
  if (points_.empty()) return glm::vec3(0.0f);
  if (cumulative_.size() < 2 || fraction <= 0) return points_[1];
  if (fraction >= 1) return points_[points_.size() - 2];
  float s = fraction * length();
  auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), s);
  std::size_t k = static_cast<std::size_t>(it - cumulative_.begin()) - 1;
  k = std::min(k, cumulative_.size() - 2);
  float span = cumulative_[k + 1] - cumulative_[k];
  float within = span > 0 ? (s - cumulative_[k]) / span : 0;
  auto res = static_cast<std::size_t>(resolution_);
  float u = (static_cast<float>(k % res) + within) / static_cast<float>(resolution_);
  return segmentPoint(k / res, u);
}

}  // namespace engine
