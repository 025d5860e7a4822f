#pragma once
// Turns a MeshRenderer's primitives into indexed triangles for flat shading: a part's corners
// are shared by the faces that meet there (one vertex per distinct corner of a part), and the
// mesh program finds each facet's normal and stripe axes per fragment from the screen-space
// change of the position, so the low-poly facets still read clearly under one directional
// light while a round part costs a quarter of the vertices three corners per triangle would.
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
  glm::u8vec4 color{255};
  /// Where the corner lies in its part's own unturned frame (part units, about the part's
  /// centre): the stripes run over the two of its axes that lie across the face.
  glm::vec3 partPosition{0.0f};
  float striped = 0.0f;  ///< 1 on parts that show the material's stripes
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;  ///< three per triangle, into vertices
  glm::vec3 boundsMin{0.0f};
  glm::vec3 boundsMax{0.0f};
};

class MeshBuilder {
 public:
  /// Round shapes use this many sides; enough to read as round, few enough to look faceted.
  static constexpr int ROUND_SEGMENTS = 16;
  static constexpr int SPHERE_RINGS = 8;
  /// Drawn small, a round part needs no more sides than keep its outline within this many
  /// pixels of the round one (half a pixel of the page at twice the density), and never
  /// fewer than these.
  static constexpr float OUTLINE_PIXELS = 1.0f;
  static constexpr int MIN_SEGMENTS = 6;
  static constexpr int MIN_SPHERE_SEGMENTS = 8;

  /// The parts at full detail, or, when they will show at no more than pixelsPerUnit screen
  /// pixels to a unit of the mesh, with round parts of only the sides they need there.
  [[nodiscard]] static MeshData build(const std::vector<MeshPart>& parts,
                                      float pixelsPerUnit = 0.0f);
  /// Sides for a round part that many pixels across (full detail for 0 or less).
  [[nodiscard]] static int segmentsFor(float across);

 private:
  static void addPart(const MeshPart& part, float pixelsPerUnit, MeshData& out);
};

}  // namespace engine::gl
