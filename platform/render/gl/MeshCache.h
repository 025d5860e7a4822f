#pragma once
// GPU meshes of the scene's MeshRenderers. Each renderer keeps its mesh until its revision
// changes; renderers with the same parts (every copy of one soldier template) share one
// upload, so spawning a squad costs no mesh building.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/render/MeshRenderer.h"
#include "platform/render/gl/GlObject.h"
#include "platform/render/gl/MeshBuilder.h"
#include "platform/render/gl/MeshDetail.h"

namespace engine::gl {

struct GpuMesh {
  GlVertexArray vertexArray;
  GlBuffer vertices;
  GlBuffer indices;
  GLsizei vertexCount = 0;
  GLsizei indexCount = 0;
  GLenum indexType = GL_UNSIGNED_SHORT;  ///< 32-bit only where 16 bits cannot reach
  /// For the mesh repeated (see copiesOf): each vertex's copy number.
  GlBuffer copyNumbers;
  glm::vec3 boundsMin{0.0f};
  glm::vec3 boundsMax{0.0f};
  bool translucent = false;  ///< some part is see-through, so it is drawn after the rest
  /// Its vertex array reads the per-instance attributes too (set up at its first batch).
  mutable bool instanced = false;
  /// The triangles as uploaded, for merging scenery that stays put into one draw.
  std::vector<MeshVertex> cpuVertices;
  std::vector<std::uint32_t> cpuIndices;
  /// The mesh repeated `copyCount` times in one buffer, made at its first such draw.
  mutable std::unique_ptr<GpuMesh> copies;
  mutable int copyCount = 0;
};

class MeshCache {
 public:
  /// Off the GPU, meshes are measured (bounds, see-through) but never uploaded: for
  /// building a frame's lists where there is no GL context (benchmarks, tests).
  explicit MeshCache(bool onGpu = true) : onGpu_(onGpu) {}

  /// The renderer's mesh at that level of detail (see MeshDetail.h), built or shared on
  /// first sight and after a revision change. Every level has the bounds of level 0.
  const GpuMesh& meshFor(const MeshRenderer& renderer, int level = 0);
  /// Frees what no renderer drew for a while (destroyed, or long hidden).
  void endFrame();
  /// The mesh repeated as many times (up to MAX_COPIES) as 16-bit indices reach, each
  /// vertex with its copy number in attribute 4, or null for a mesh too large to gain by it.
  static const GpuMesh* copiesOf(const GpuMesh& mesh);
  static constexpr int MAX_COPIES = 256;
  static constexpr int MIN_COPIES = 16;
  /// Puts those triangles in the mesh's buffers (made on first use) with the mesh layout.
  static void uploadInto(GpuMesh& mesh, const std::vector<MeshVertex>& vertices,
                         const std::vector<std::uint32_t>& indices);

 private:
  using Levels = std::array<std::shared_ptr<GpuMesh>, detail_level::LEVELS>;
  struct Entry {
    int revision = 0;
    Levels meshes;  ///< by level of detail
    std::uint64_t lastUsed = 0;
    std::uint32_t generation = 0;  ///< of the renderer's handle the entry belongs to
  };
  struct Shared {
    std::vector<MeshPart> parts;
    std::array<std::weak_ptr<GpuMesh>, detail_level::LEVELS> meshes;
  };
  Levels shareOrUpload(const std::vector<MeshPart>& parts);
  [[nodiscard]] std::shared_ptr<GpuMesh> upload(MeshData data) const;

  /// By the slot of the renderer's handle: a renderer seen for the first time (a battle's
  /// new flash) costs no allocation once the list is long enough.
  std::vector<Entry> entries_;
  std::multimap<std::size_t, Shared> shared_;  ///< by a hash of the parts
  std::uint64_t frame_ = 0;
  bool onGpu_ = true;
};

}  // namespace engine::gl
