#pragma once
// A centripetal Catmull-Rom curve through a list of points, sampled into an arc-length
// table so that a fraction of the way maps to a fraction of the distance travelled.
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class CatmullRomPath {
 public:
  /// `resolution` samples per segment build the table; repeated points are dropped.
  CatmullRomPath(const std::vector<glm::vec3>& points, int resolution);

  /// The point at that fraction (0..1) of the path's length; exact at both ends.
  [[nodiscard]] glm::vec3 at(float fraction) const;
  [[nodiscard]] float length() const { return cumulative_.empty() ? 0 : cumulative_.back(); }

 private:
  [[nodiscard]] glm::vec3 segmentPoint(std::size_t segment, float u) const;

  std::vector<glm::vec3> points_;  ///< with one phantom point padded at each end
  std::vector<float> cumulative_;  ///< arc length at each sample, segments * resolution + 1
  int resolution_ = 1;
};

}  // namespace engine
