#pragma once
// Turns a MeshRenderer's primitives into flat-shaded triangles: every triangle has three
// vertices of its own carrying its face normal and its stripe coordinates, so the mesh program
// lights each vertex and a fragment only takes the colour handed down (a software GPU, where
// the game is slowest, pays per fragment and per triangle, not per shaded vertex). The
// triangles still go out indexed (each index once) so every draw path stays the same.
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
  glm::vec3 normal{0.0f, 1.0f, 0.0f};  ///< the face's, outward, in the mesh's frame
  glm::u8vec4 color{255};
  /// Part units along the face (the two of the part's own axes that lie across it), for the
  /// stripe pattern; `striped` follows directly, so the three make one attribute.
  glm::vec2 stripeUv{0.0f};
  float striped = 0.0f;  ///< 1 on parts that show the material's stripes
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;  ///< three per triangle, into vertices of its own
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
