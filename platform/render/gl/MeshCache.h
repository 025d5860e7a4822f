#pragma once
// GPU meshes of the scene's MeshRenderers. Each renderer keeps its mesh until its revision
// changes; renderers with the same parts (every copy of one soldier template) share one
// upload, so spawning a squad costs no mesh building.
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/MeshRenderer.h"
#include "platform/render/gl/GlObject.h"

namespace engine::gl {

struct GpuMesh {
  GlVertexArray vertexArray;
  GlBuffer vertices;
  GLsizei vertexCount = 0;
  glm::vec3 boundsMin{0.0f};
  glm::vec3 boundsMax{0.0f};
  bool translucent = false;  ///< some part is see-through, so it is drawn after the rest
};

class MeshCache {
 public:
  /// The renderer's mesh, built or shared on first sight and after a revision change.
  const GpuMesh& meshFor(const MeshRenderer& renderer);
  /// Frees what no renderer drew for a while (destroyed, or long hidden).
  void endFrame();

 private:
  struct Entry {
    int revision = 0;
    std::shared_ptr<GpuMesh> mesh;
    std::uint64_t lastUsed = 0;
  };
  struct Shared {
    std::vector<MeshPart> parts;
    std::weak_ptr<GpuMesh> mesh;
  };
  std::shared_ptr<GpuMesh> shareOrUpload(const std::vector<MeshPart>& parts);
  static std::shared_ptr<GpuMesh> upload(const std::vector<MeshPart>& parts);

  std::unordered_map<std::uint64_t, Entry> entries_;  ///< by the renderer's handle
  std::multimap<std::size_t, Shared> shared_;         ///< by a hash of the parts
  std::uint64_t frame_ = 0;
};

}  // namespace engine::gl
