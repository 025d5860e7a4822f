/*
 * Draws the active scene tree in three passes: opaque meshes, round ground shadows, then
 * translucent meshes. Each draw first walks the tree from its roots, collecting items and
 * world-space shadow boxes, and then sets up and runs the passes. Items point at renderers and
 * cached meshes, so they hold for one draw only, and the cache's endFrame, which may free meshes,
 * comes last. start must run before finish, which looks up the uniforms that the passes set.
 */
#include "platform/render/gl/SceneRenderer.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/anim/Animator.h"
#include "platform/render/gl/Shaders.h"
#include "platform/scene/World.h"

namespace engine::gl {
namespace {

// Blob sizes stay within what reads as a shadow under a unit or a tree; flat things (the
// ground, decals) and things high up cast none.
constexpr float MIN_BLOB_RADIUS = 0.25f;
constexpr float MAX_BLOB_RADIUS = 3.5f;
constexpr float FLAT_HEIGHT = 0.08f;
// Measured from the ground to the lowest point of a shadow group.
constexpr float MAX_SHADOW_HEIGHT = 4.0f;

// The rotation applies first and the offset second, so the pose's turn does not swing its own
// offset.
glm::mat4 poseOf(const Animator& a) {
  return glm::translate(glm::mat4(1.0f), a.poseOffset()) *
         glm::mat4_cast(glm::quat(glm::radians(a.poseRotation())));
}

}  // namespace

void SceneRenderer::start() {
  meshShader_ = ShaderProgram::start("mesh", shaders::MESH_VERTEX, shaders::MESH_FRAGMENT);
  blobShader_ = ShaderProgram::start("blob", shaders::BLOB_VERTEX, shaders::BLOB_FRAGMENT);
  blobArray_ = makeVertexArray();
  blobBuffer_ = makeBuffer();
  glBindVertexArray(blobArray_.name());
  glBindBuffer(GL_ARRAY_BUFFER, blobBuffer_.name());
  const auto stride = static_cast<GLsizei>(sizeof(BlobVertex));
  glEnableVertexAttribArray(0);
  // The null offset requires position to be the first member of BlobVertex. The array remembers
  // blobBuffer_, so drawBlobs can refill that buffer without repeating this setup.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(BlobVertex, corner)));
  glBindVertexArray(0);
}

bool SceneRenderer::finish() {
  // Both are asked, so that each failure is logged.
  const bool meshOk = meshShader_.finish();
  const bool blobOk = blobShader_.finish();
  if (!meshOk || !blobOk) return false;
  const ShaderProgram& m = meshShader_;
  // Filled by position: the order must match the members of mu_, or values reach the wrong
  // uniforms.
  mu_ = {m.uniform("uViewProjection"), m.uniform("uModel"),      m.uniform("uNormalMatrix"),
         m.uniform("uLightDirection"), m.uniform("uLightColor"), m.uniform("uAmbient"),
         m.uniform("uCameraPosition"), m.uniform("uFogRange"),   m.uniform("uStripeOffset"),
         m.uniform("uStripeScale"),    m.uniform("uFogColor")};
  blobViewProjection_ = blobShader_.uniform("uViewProjection");
  blobStrength_ = blobShader_.uniform("uStrength");
  return true;
}

void SceneRenderer::draw(const CameraView& view) {
  items_.clear();
  shadows_.clear();
  viewForward_ = view.forward;
  viewPosition_ = view.position;
  for (GameObject* root : World::get().roots()) collect(*root, glm::mat4(1.0f), -1);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Planes are one-sided and seen from both sides, so nothing is culled.
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  if (meshShader_.valid()) drawItems(view, false);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5 =
  // 1, where GL_SRC_ALPHA would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // The blended passes still test depth but do not write it, so translucent surfaces cannot hide
  // one another.
  glDepthMask(GL_FALSE);
  if (blobShader_.valid()) drawBlobs(view);
  if (meshShader_.valid()) drawItems(view, true);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  cache_.endFrame();
}

// Walks depth first; an inactive object ends its whole branch. shadowGroup is -1 while no enabled
// Animator is above, and is an index because shadows_ may move its elements as it grows.
void SceneRenderer::collect(const GameObject& object, const glm::mat4& parent, int shadowGroup) {
  if (!object.activeSelf()) return;
  glm::mat4 model = parent * object.localMatrix();
  if (const auto* animator = object.getComponent<Animator>(); animator && animator->enabled()) {
    // Multiplied on the right, the pose acts in the object's own space, and children inherit it
    // through model.
    model = model * poseOf(*animator);
    // A unit and everything it carries throw one shadow together.
    shadowGroup = static_cast<int>(shadows_.size());
    shadows_.push_back({});
  }
  for (const auto& component : object.components()) {
    // The exact type match makes the cast below valid; a class derived from MeshRenderer is passed
    // over.
    if (!component->enabled() || &component->type() != &MeshRenderer::staticType()) continue;
    const auto& renderer = static_cast<const MeshRenderer&>(*component);
    const GpuMesh& mesh = cache_.meshFor(renderer);
    if (mesh.vertexCount == 0) continue;
    glm::vec3 centre = glm::vec3(model * glm::vec4((mesh.boundsMin + mesh.boundsMax) * 0.5f, 1));
    // Depth runs along the view direction, not the straight line: a centre 3 to the side and 4
    // ahead gets 4, not 5.
    items_.push_back({&renderer, &mesh, model, glm::dot(centre - viewPosition_, viewForward_),
                      mesh.translucent});
    if (renderer.castShadow) {
      // A local copy, so renderers with no Animator above get a group each instead of joining a
      // sibling's.
      int group = shadowGroup;
      if (group < 0) {
        group = static_cast<int>(shadows_.size());
        shadows_.push_back({});
      }
      addToShadow(group, mesh, model);
    }
  }
  for (const GameObject* child : object.children()) collect(*child, model, shadowGroup);
}

void SceneRenderer::addToShadow(int group, const GpuMesh& mesh, const glm::mat4& model) {
  ShadowGroup& g = shadows_[static_cast<std::size_t>(group)];
  // The bits of i pick min or max per axis: 5 is binary 101, so max x, min y, max z. All eight are
  // needed because a turned box can have its extreme at any corner.
  for (int i = 0; i < 8; ++i) {
    glm::vec3 corner((i & 1) ? mesh.boundsMax.x : mesh.boundsMin.x,
                     (i & 2) ? mesh.boundsMax.y : mesh.boundsMin.y,
                     (i & 4) ? mesh.boundsMax.z : mesh.boundsMin.z);
    glm::vec3 p = glm::vec3(model * glm::vec4(corner, 1.0f));
    if (!g.any) {
      g.min = g.max = p;
      g.any = true;
    }
    g.min = glm::min(g.min, p);
    g.max = glm::max(g.max, p);
  }
}

void SceneRenderer::drawItems(const CameraView& view, bool translucent) {
  std::vector<const Item*> order;
  for (const Item& item : items_) {
    if (item.translucent == translucent) order.push_back(&item);
  }
  if (order.empty()) return;
  if (translucent) {
    // Far to near, since blending needs what lies behind to be drawn already.
    std::sort(order.begin(), order.end(),
              [](const Item* a, const Item* b) { return a->depth > b->depth; });
  } else {
    // Puts items with the same mesh side by side, so the loop below binds each mesh once.
    std::sort(order.begin(), order.end(),
              [](const Item* a, const Item* b) { return a->mesh < b->mesh; });
  }
  meshShader_.use();
  ShaderProgram::set(mu_.viewProjection, view.viewProjection);
  ShaderProgram::set(mu_.towardLight, look_.towardLight);
  ShaderProgram::set(mu_.lightColor, look_.lightColor);
  ShaderProgram::set(mu_.ambient, look_.ambient);
  ShaderProgram::set(mu_.cameraPosition, view.position);
  ShaderProgram::set(mu_.fogRange, look_.fogRange);
  ShaderProgram::set(mu_.fogColor, look_.sky);
  const GpuMesh* bound = nullptr;
  for (const Item* item : order) {
    if (item->mesh != bound) {
      glBindVertexArray(item->mesh->vertexArray.name());
      bound = item->mesh;
    }
    ShaderProgram::set(mu_.model, item->model);
    // The inverse transpose keeps normals at right angles to their faces under uneven scale: a
    // scale of (2, 1, 1) acts on them as (0.5, 1, 1).
    ShaderProgram::set(mu_.normalMatrix, glm::transpose(glm::inverse(glm::mat3(item->model))));
    // Read from the renderer at draw time, so scrolling the stripes needs no new revision or
    // upload.
    ShaderProgram::set(mu_.stripeOffset, item->renderer->material.textureOffset);
    ShaderProgram::set(mu_.stripeScale, item->renderer->material.textureScale);
    glDrawArrays(GL_TRIANGLES, 0, item->mesh->vertexCount);
  }
}

void SceneRenderer::drawBlobs(const CameraView& view) {
  blobVertices_.clear();
  const float y = look_.groundHeight + 0.02f;
  for (const ShadowGroup& g : shadows_) {
    // A group has no points when nothing under its Animator casts a shadow.
    if (!g.any || g.max.y - g.min.y < FLAT_HEIGHT) continue;
    float height = g.min.y - look_.groundHeight;
    if (height > MAX_SHADOW_HEIGHT) continue;
    glm::vec2 centre((g.min.x + g.max.x) * 0.5f, (g.min.z + g.max.z) * 0.5f);
    // A group 2 wide and 1 deep gets 0.5 * 2 * 0.85 = 0.85; one 10 wide gets 4.25, cut to 3.5.
    float radius = 0.5f * std::max(g.max.x - g.min.x, g.max.z - g.min.z) * 0.85f;
    radius = std::clamp(radius, MIN_BLOB_RADIUS, MAX_BLOB_RADIUS);
    const glm::vec2 corners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (const glm::vec2& c : corners) {
      // c is stored unscaled, so corner runs from -1 to 1 across the blob whatever its radius.
      blobVertices_.push_back({glm::vec3(centre.x + c.x * radius, y, centre.y + c.y * radius), c});
    }
  }
  if (blobVertices_.empty()) return;
  blobShader_.use();
  ShaderProgram::set(blobViewProjection_, view.viewProjection);
  ShaderProgram::set(blobStrength_, look_.shadowStrength);
  glBindVertexArray(blobArray_.name());
  glBindBuffer(GL_ARRAY_BUFFER, blobBuffer_.name());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(blobVertices_.size() * sizeof(BlobVertex)),
               blobVertices_.data(), GL_STREAM_DRAW);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Negative values pull the blobs towards the viewer, so ground at nearly the same depth does not
  // swallow them. The offset is switched off afterwards to leave the translucent pass at its true
  // depths.
  glPolygonOffset(-1.0f, -4.0f);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(blobVertices_.size()));
  glDisable(GL_POLYGON_OFFSET_FILL);
}

}  // namespace engine::gl
