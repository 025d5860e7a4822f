#pragma once
// Draws the scene through its camera, flat-shaded under one directional light, with soft
// blob shadows on the ground under whatever casts a shadow: the lists of SceneBatch, one
// instanced draw per batch. Drawing one object a draw, uncut by the view, stays as a switch,
// for comparing pictures and counts.
#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "platform/render/gl/CameraView.h"
#include "platform/render/gl/MeshCache.h"
#include "platform/render/gl/SceneBatch.h"
#include "platform/render/gl/ShaderProgram.h"

namespace engine::gl {

struct SceneLook {
  glm::vec3 sky{0.63f, 0.81f, 0.96f};
  glm::vec3 towardLight = glm::normalize(glm::vec3(0.35f, 0.85f, -0.45f));
  glm::vec3 lightColor{0.62f, 0.60f, 0.55f};
  glm::vec3 ambient{0.48f, 0.50f, 0.56f};
  glm::vec2 fogRange{70.0f, 260.0f};  ///< haze starts and is complete at these distances
  float groundHeight = 0.0f;          ///< where blob shadows lie
  float shadowStrength = 0.32f;
};

class SceneRenderer {
 public:
  /// Starts the programs and makes the shadow and instance buffers; finish() before the
  /// first draw. The program for one object a draw is started only when first needed.
  void start();
  /// Waits for the programs; false (logged) when the GL context cannot run them.
  bool finish();
  /// Returns the number of draw calls made.
  int draw(const CameraView& view);
  [[nodiscard]] const SceneLook& look() const { return look_; }
  void setBatched(bool batched) { batched_ = batched; }
  [[nodiscard]] bool batched() const { return batched_; }
  [[nodiscard]] const SceneBatch& lastFrame() const { return batch_; }

 private:
  struct MeshUniforms {
    GLint viewProjection = -1, towardLight = -1, lightColor = -1, ambient = -1, cameraPosition = -1,
          fogRange = -1, fogColor = -1, model = -1, stripe = -1;
  };

  bool finishMesh(ShaderProgram& program, MeshUniforms& uniforms);
  void useMesh(const ShaderProgram& program, const MeshUniforms& uniforms, const CameraView& view);
  /// Returns the number of draw calls made.
  int drawBatches(const CameraView& view, std::span<const MeshBatch> batches);
  void uploadInstanceTexture(const std::vector<MeshInstance>& instances);
  void bindInstances(const GpuMesh& mesh, int first);
  int drawBlobs(const CameraView& view);

  SceneLook look_;
  bool batched_ = true;
  ShaderProgram instancedShader_;
  ShaderProgram singleShader_;  ///< one object a draw; made when batching is first off
  bool singleTried_ = false;
  ShaderProgram copiesShader_;  ///< many objects of a small mesh as its copies, one draw
  bool copiesReady_ = false;
  GLint copiesFirst_ = -1;
  GlTexture instanceTexture_;  ///< the frame's instances, for copies
  int instanceRows_ = 0;
  ShaderProgram blobShader_;
  MeshCache cache_;
  SceneBatch batch_{cache_};
  GlVertexArray blobArray_;
  GlBuffer blobBuffer_;
  GlBuffer instanceBuffer_;
  MeshUniforms instancedUniforms_, singleUniforms_, copiesUniforms_;
  GpuMesh merged_;                       ///< the settled scenery, in world space
  std::vector<MeshBatch> sceneryDraws_;  ///< its parts in view this frame
  std::uint64_t mergedUploaded_ = 0;
  GLint blobViewProjection_ = -1, blobStrength_ = -1;
};

}  // namespace engine::gl
