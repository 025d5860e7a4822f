#pragma once
// Turns a MeshRenderer's primitives into flat-shaded triangles: every triangle carries its
// own face normal, so the low-poly facets read clearly under one directional light.
//
// A part fills its `size` box centred on `offset` before `rotation` turns it about that
// centre: a box of that extent, a cylinder or cone of that diameter (x, z) and height (y,
// the cone's tip up), a sphere of those diameters, a plane of size.x by size.z facing +Y.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/MeshRenderer.h"

namespace engine::gl {

struct MeshVertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::u8vec4 color{255};
  glm::vec2 stripeUv{0.0f};  ///< part-space units along the face, for the stripe pattern
  float striped = 0.0f;      ///< 1 on parts that show the material's stripes
};

struct MeshData {
  std::vector<MeshVertex> vertices;  ///< three per triangle
  glm::vec3 boundsMin{0.0f};
  glm::vec3 boundsMax{0.0f};
};

class MeshBuilder {
 public:
  /// Round shapes use this many sides; enough to read as round, few enough to look faceted.
  static constexpr int ROUND_SEGMENTS = 16;
  static constexpr int SPHERE_RINGS = 8;

  [[nodiscard]] static MeshData build(const std::vector<MeshPart>& parts);

 private:
  static void addPart(const MeshPart& part, MeshData& out);
};

}  // namespace engine::gl
