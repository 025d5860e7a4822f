#pragma once
// The scene's frame as lists for the GPU, built without touching GL: every enabled
// MeshRenderer of an object active in the hierarchy, posed by the Animators above it, left
// out when its bounds lie outside the view, and grouped so that objects sharing a mesh go
// out as one instanced draw (their transform and material per instance); see-through
// objects far to near, merged only where neighbours in that order share a mesh, so the
// blending order stays the same. Opaque scenery that has stayed put for three seconds (same
// mesh, same place, the plain material, nothing an Animator poses) is merged into one mesh in world
// space, drawn in one go and rebuilt only when a piece of it moves, changes or goes. The blob
// shadows' quads come with it. Its buffers are kept from frame to frame: once the scene has been
// seen and has settled, building a frame allocates nothing.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/gl/CameraView.h"
#include "platform/render/gl/MeshCache.h"

namespace engine::gl {

/// One object's share of an instanced draw, as the mesh program reads it.
struct MeshInstance {
  glm::mat4 model{1.0f};
  glm::vec4 stripe{0.0f, 0.0f, 1.0f, 1.0f};  ///< the material's texture offset, scale
};

/// Instances first .. first + count - 1 of the frame, all of one mesh.
struct MeshBatch {
  const GpuMesh* mesh = nullptr;
  int first = 0;
  int count = 0;
  bool mirrored = false;  ///< turned inside out by their transforms: the other side is the front
  /// Only indices firstIndex .. firstIndex + indexCount - 1 of the mesh (all when 0).
  int firstIndex = 0;
  int indexCount = 0;
};

/// Indices first .. first + count - 1 of a mesh.
struct IndexRange {
  int first = 0;
  int count = 0;
};

struct BlobVertex {
  glm::vec3 position;
  glm::vec2 corner;
};

struct ShadowLook {
  float groundHeight = 0.0f;  ///< where blob shadows lie
};

class SceneBatch {
 public:
  explicit SceneBatch(MeshCache& cache) : cache_(cache) {}

  /// The frame through that view. Unbatched, every object is its own batch and nothing is
  /// culled: the picture one draw per object gives, for comparisons.
  void build(const CameraView& view, const ShadowLook& look, bool batched);

  [[nodiscard]] const std::vector<MeshInstance>& instances() const { return instances_; }
  [[nodiscard]] const std::vector<MeshBatch>& opaque() const { return opaque_; }
  [[nodiscard]] const std::vector<MeshBatch>& translucent() const { return translucent_; }
  [[nodiscard]] const std::vector<BlobVertex>& blobs() const { return blobVertices_; }
  /// Objects seen by the camera, and those left out as outside its view.
  [[nodiscard]] int drawn() const { return static_cast<int>(instances_.size()); }
  [[nodiscard]] int culled() const { return culled_; }
  /// The settled scenery in world space, one draw of the identity instance mergedInstance()
  /// (-1 when there is none this frame); mergedRevision() changes whenever it is rebuilt.
  [[nodiscard]] const std::vector<MeshVertex>& merged() const { return merged_; }
  [[nodiscard]] const std::vector<std::uint32_t>& mergedIndices() const { return mergedIndices_; }
  [[nodiscard]] int mergedInstance() const { return mergedInstance_; }
  [[nodiscard]] std::uint64_t mergedRevision() const { return mergedRevision_; }
  [[nodiscard]] int mergedObjects() const { return mergedCount_; }
  /// The merged scenery is kept in squares of the ground, those in view drawn this frame:
  /// these parts of its indices, one draw each.
  [[nodiscard]] const std::vector<IndexRange>& mergedRanges() const { return mergedRanges_; }
  /// The draws this frame takes: its batches, the merged scenery in view, the shadows.
  [[nodiscard]] int drawCalls() const {
    return static_cast<int>(opaque_.size() + translucent_.size()) +
           (mergedInstance_ >= 0 ? static_cast<int>(mergedRanges_.size()) : 0) +
           !blobVertices_.empty();
  }
  /// The side of the squares of ground merged scenery is kept in: a phone's view of the
  /// ground spans a few of them, so most of the scenery out of view is left out.
  static constexpr float MERGE_CELL = 16.0f;
  /// Frames an object stays put before it joins the merged scenery: long enough that what
  /// shows for a moment (a hit's flash) or pauses (a unit between swings) never joins, since
  /// each join and each leave rebuilds the whole merged mesh.
  static constexpr int SETTLE_FRAMES = 180;
  /// Those three seconds on the clock when frames come slower than sixty a second (a busy
  /// phone would otherwise wait twice as long for its scenery to merge), but never fewer
  /// frames than these.
  static constexpr double SETTLE_SECONDS = 3.0;
  static constexpr int SETTLE_MIN_FRAMES = 30;

  /// Whether a box of the mesh's local bounds under that transform can show in the view
  /// whose clip planes are given (see planesOf).
  [[nodiscard]] static bool inView(const glm::vec4 (&planes)[6], const glm::vec3& boundsMin,
                                   const glm::vec3& boundsMax, const glm::mat4& model);
  /// The six clip planes of a view-projection matrix (GL's -w..w clip volume), inward.
  static void planesOf(const glm::mat4& viewProjection, glm::vec4 (&planes)[6]);

 private:
  struct Item {
    const MeshRenderer* renderer = nullptr;
    const GpuMesh* mesh = nullptr;   ///< at full detail: its bounds, and what stays the same
    const GpuMesh* drawn = nullptr;  ///< at the detail its size on screen needs
    glm::mat4 model{1.0f};
    float depth = 0;  ///< distance along the view, for sorting see-through items
    int index = 0;    ///< order of collection, so that sorting is the same every frame
    bool merged = false;
    bool posed = false;  ///< under an Animator
    int level = 0;       ///< of detail, as drawn
    bool mirrored = false;
  };
  /// What an object looked like when last seen, to tell whether it has stayed put.
  struct Track {
    const GpuMesh* mesh = nullptr;  ///< compared only
    int revision = 0;
    glm::mat4 model{1.0f};
    int still = 0;            ///< frames in a row it has been seen the same
    double stillSince = 0.0;  ///< the clock's seconds when it was last seen to change
    bool merged = false;
    int mergedLevel = 0;  ///< the detail it was merged at
    std::uint64_t seen = 0;
    std::uint32_t generation = 0;  ///< of the renderer's handle this track belongs to
  };
  /// The renderer's track, by its handle's slot: a flat list, so that a renderer seen for
  /// the first time (a battle's new flash) costs no allocation once the list is long enough.
  Track& trackOf(const MeshRenderer& renderer);
  Track* findTrack(const MeshRenderer& renderer);
  /// The level of detail the renderer takes now that it shows that large, by its last one.
  int levelOf(const MeshRenderer& renderer, const glm::mat4& model, float depth);
  struct Detail {
    int level = 0;
    std::uint32_t generation = 0;
  };
  struct ShadowGroup {
    glm::vec3 min{0.0f}, max{0.0f};
    bool any = false;
  };

  void collect(const GameObject& object, const glm::mat4& parent, int shadowGroup);
  void addToShadow(int group, const GpuMesh& mesh, const glm::mat4& model);
  void emit(std::vector<Item*>& order, std::vector<MeshBatch>& out, bool batched);
  void buildBlobs(const ShadowLook& look);
  void settle(bool batched);
  [[nodiscard]] bool settled(const Track& t) const {
    return t.still >= SETTLE_FRAMES ||
           (t.still >= SETTLE_MIN_FRAMES && now_ - t.stillSince >= SETTLE_SECONDS);
  }
  void rebuildMerged();
  void cullMerged(const glm::vec4 (&planes)[6]);
  [[nodiscard]] static std::int64_t cellOf(const glm::vec3& at);
  struct Cell {
    glm::vec3 min, max;  ///< the world box of its scenery
    int first = 0, count = 0;
  };

  MeshCache& cache_;
  std::vector<GameObject*> roots_;
  std::vector<Item> items_;
  std::vector<Item*> opaqueOrder_;
  std::vector<Item*> translucentOrder_;
  std::vector<MeshInstance> instances_;
  std::vector<MeshBatch> opaque_;
  std::vector<MeshBatch> translucent_;
  std::vector<ShadowGroup> shadows_;
  std::vector<BlobVertex> blobVertices_;
  glm::vec3 viewForward_{0.0f, 0.0f, 1.0f};
  glm::vec3 viewPosition_{0.0f};
  int culled_ = 0;
  std::vector<Track> tracks_;
  std::vector<Detail> details_;  ///< by the slot of the renderer's handle
  float focalPixels_ = 0.0f;     ///< screen pixels to a unit at a distance of one ahead
  std::vector<MeshVertex> merged_;
  std::vector<std::uint32_t> mergedIndices_;
  std::vector<std::pair<std::int64_t, Item*>> mergeOrder_;  ///< by square, when merging
  std::vector<Cell> cells_;
  std::vector<IndexRange> mergedRanges_;
  std::uint64_t mergedRevision_ = 0;
  std::uint64_t frame_ = 0;
  double now_ = 0.0;  ///< the steady clock's seconds at this frame's settle
  int mergedCount_ = 0;
  int mergedInstance_ = -1;
};

}  // namespace engine::gl
