#pragma once
// Draws the scene through its camera: every enabled MeshRenderer of an object active in the
// hierarchy, posed by the Animators above it, flat-shaded under one directional light, with
// soft blob shadows on the ground under whatever casts a shadow.
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/gl/CameraView.h"
#include "platform/render/gl/MeshCache.h"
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
  /// Starts the programs and makes the shadow buffers; finish() before the first draw.
  void start();
  /// Waits for the programs; false (logged) when the GL context cannot run them.
  bool finish();
  void draw(const CameraView& view);
  [[nodiscard]] const SceneLook& look() const { return look_; }

 private:
  struct Item {
    const MeshRenderer* renderer = nullptr;
    const GpuMesh* mesh = nullptr;
    glm::mat4 model{1.0f};
    float depth = 0;  ///< distance along the view, for sorting see-through items
    bool translucent = false;
  };
  struct ShadowGroup {
    glm::vec3 min{0.0f}, max{0.0f};
    bool any = false;
  };
  struct BlobVertex {
    glm::vec3 position;
    glm::vec2 corner;
  };

  void collect(const GameObject& object, const glm::mat4& parent, int shadowGroup);
  void addToShadow(int group, const GpuMesh& mesh, const glm::mat4& model);
  void drawItems(const CameraView& view, bool translucent);
  void drawBlobs(const CameraView& view);

  SceneLook look_;
  ShaderProgram meshShader_;
  ShaderProgram blobShader_;
  MeshCache cache_;
  GlVertexArray blobArray_;
  GlBuffer blobBuffer_;
  std::vector<Item> items_;
  std::vector<ShadowGroup> shadows_;
  std::vector<BlobVertex> blobVertices_;
  glm::vec3 viewForward_{0.0f, 0.0f, 1.0f};
  glm::vec3 viewPosition_{0.0f};

  struct MeshUniforms {
    GLint viewProjection, model, normalMatrix, towardLight, lightColor, ambient, cameraPosition,
        fogRange, stripeOffset, stripeScale, fogColor;
  } mu_{};
  GLint blobViewProjection_ = -1, blobStrength_ = -1;
};

}  // namespace engine::gl
