/*
 * Draws a frame in passes whose order matters: solid batches and the merged scenery first with
 * depth writes on, then shadows, then translucent batches, both blended and only tested against
 * depth. start() and finish() prepare the programs; draw() rebuilds batch_, uploads its instances
 * and hands its lists to drawBatches(). There a batch goes out as mesh copies, as an instanced
 * draw or as one object fed by uniforms, depending on batched_, copiesReady_ and the batch itself.
 * The helpers rely on the blend, depth and culling state that draw() has set.
 */
#include "platform/render/gl/SceneRenderer.h"

#include <algorithm>
#include <cstddef>
#include <span>

#include "platform/render/gl/Shaders.h"

namespace engine::gl {
namespace {

// Where the per-instance attributes start: after the mesh's own four.
constexpr GLuint INSTANCE_MODEL = 4;   // mat4: 4..7
constexpr GLuint INSTANCE_STRIPE = 8;  // vec4
// A mat4 attribute fills four consecutive locations, so these five carry one matrix and one vec4.
// They have to agree with the layout locations in the INSTANCED branch of BODY in Shaders.cpp.
constexpr GLuint INSTANCE_ATTRIBUTES[] = {4, 5, 6, 7, 8};
// The texture unit of the instances that mesh copies read: clear of the UI's.
constexpr int INSTANCE_TEXTURE_UNIT = 4;

}  // namespace

void SceneRenderer::start() {
  instancedShader_ =
      ShaderProgram::start("mesh", shaders::meshVertex(true), shaders::MESH_FRAGMENT);
  blobShader_ = ShaderProgram::start("blob", shaders::BLOB_VERTEX, shaders::BLOB_FRAGMENT);
  copiesShader_ =
      ShaderProgram::start("mesh copies", shaders::meshVertexCopies(), shaders::MESH_FRAGMENT);
  // Only the objects are made here. Their storage comes in draw(), and the texture's size follows
  // from instanceRows_, which starts at 0.
  instanceBuffer_ = makeBuffer();
  instanceTexture_ = makeTexture();
  blobArray_ = makeVertexArray();
  blobBuffer_ = makeBuffer();
  // The vertex array records the buffer bound at the time of each glVertexAttribPointer call, so
  // blobBuffer_ has to be bound first. drawBlobs() then needs no attribute setup of its own.
  glBindVertexArray(blobArray_.name());
  glBindBuffer(GL_ARRAY_BUFFER, blobBuffer_.name());
  const auto stride = static_cast<GLsizei>(sizeof(BlobVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(BlobVertex, corner)));
  glBindVertexArray(0);
}

// Waits for the link and looks up the uniforms that the mesh variants share. On failure the
// locations stay at -1, which GL ignores when a uniform is set.
bool SceneRenderer::finishMesh(ShaderProgram& m, MeshUniforms& u) {
  if (!m.finish()) return false;
  u.viewProjection = m.uniform("uViewProjection");
  u.towardLight = m.uniform("uLightDirection");
  u.lightColor = m.uniform("uLightColor");
  u.ambient = m.uniform("uAmbient");
  u.cameraPosition = m.uniform("uCameraPosition");
  u.fogRange = m.uniform("uFogRange");
  u.fogColor = m.uniform("uFogColor");
  // Only the variant without INSTANCED or COPIES declares uModel and uStripe, and drawBatches()
  // sets them only when batched_ is off.
  u.model = m.uniform("uModel");
  u.stripe = m.uniform("uStripe");
  return true;
}

bool SceneRenderer::finish() {
  // Both are asked, so that each failure is logged.
  const bool meshOk = finishMesh(instancedShader_, instancedUniforms_);
  const bool blobOk = blobShader_.finish();
  if (!meshOk || !blobOk) return false;
  // Without copies (a GPU that cannot read textures in its vertex stage) every batch is
  // an instanced draw.
  copiesReady_ = finishMesh(copiesShader_, copiesUniforms_);
  if (copiesReady_) {
    copiesFirst_ = copiesShader_.uniform("uFirst");
    // glUniform calls write to the program in use, so use() has to come first. The sampler's unit
    // is stored in the program and need not be set again each frame.
    copiesShader_.use();
    ShaderProgram::set(copiesShader_.uniform("uInstances"), INSTANCE_TEXTURE_UNIT);
  }
  blobViewProjection_ = blobShader_.uniform("uViewProjection");
  blobStrength_ = blobShader_.uniform("uStrength");
  return true;
}

int SceneRenderer::draw(const CameraView& view) {
  // singleTried_ keeps a program that failed to build from being started again every frame. The
  // result of finishMesh() can be ignored because drawBatches() skips batches whose program is not
  // valid. The first frame after batching is switched off waits here for the link.
  if (!batched_ && !singleTried_) {
    singleTried_ = true;
    singleShader_ =
        ShaderProgram::start("mesh one by one", shaders::meshVertex(false), shaders::MESH_FRAGMENT);
    finishMesh(singleShader_, singleUniforms_);
  }
  batch_.build(view, ShadowLook{look_.groundHeight}, batched_);
  const std::vector<MeshInstance>& instances = batch_.instances();
  // With batching off, drawBatches() reads the instances straight from the vector, so nothing is
  // uploaded.
  if (batched_ && !instances.empty()) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.name());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)),
                 instances.data(), GL_STREAM_DRAW);
    if (copiesReady_) uploadInstanceTexture(instances);
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Every face is wound so that its outside is the front (a plane has one face each way),
  // and in this left-handed world a front face runs clockwise on screen.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  int draws = drawBatches(view, batch_.opaque());
  if (batch_.mergedInstance() >= 0) {
    // The merged geometry is uploaded again only when its revision changes. mergedUploaded_ starts
    // at 0, so the first geometry needs a revision other than 0 to be uploaded.
    if (mergedUploaded_ != batch_.mergedRevision()) {
      MeshCache::uploadInto(merged_, batch_.merged(), batch_.mergedIndices());
      mergedUploaded_ = batch_.mergedRevision();
    }
    sceneryDraws_.clear();
    for (const IndexRange& r : batch_.mergedRanges()) {
      // All ranges share one instance, and a count of 1 keeps them off the copies path. An index
      // count of 0 means the whole mesh to drawBatches(), so a range must not be empty.
      sceneryDraws_.push_back({&merged_, batch_.mergedInstance(), 1, false, r.first, r.count});
    }
    draws += drawBatches(view, sceneryDraws_);
  }
  glEnable(GL_BLEND);
  // Alpha has factors of its own so that blending over an opaque target leaves it opaque: a source
  // alpha of 0.5 over 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Blended surfaces are still hidden by solid ones but do not write depth, so they cannot cut out
  // what is drawn after them.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  // Shadows go before the translucent batches, so that those blend over them. Culling is off, so
  // the winding of the blob triangles does not matter.
  if (blobShader_.valid()) draws += drawBlobs(view);
  glEnable(GL_CULL_FACE);
  draws += drawBatches(view, batch_.translucent());
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  cache_.endFrame();
  return draws;
}

// Points the instance attributes at the batch's first instance by byte offset, because OpenGL ES
// 3.0 has no base instance parameter. The mesh's vertex array must already be bound, as it
// receives this state.
void SceneRenderer::bindInstances(const GpuMesh& mesh, int first) {
  // Enabled attributes and divisors are stored in the vertex array, so once per mesh is enough.
  // The flag is only right as long as the mesh keeps that vertex array.
  if (!mesh.instanced) {
    for (GLuint at : INSTANCE_ATTRIBUTES) {
      glEnableVertexAttribArray(at);
      glVertexAttribDivisor(at, 1);
    }
    mesh.instanced = true;
  }
  const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
  // An instance is 80 bytes (five vec4), so a batch starting at instance 10 reads from byte 800.
  const std::size_t base = static_cast<std::size_t>(first) * sizeof(MeshInstance);
  auto at = [&](std::size_t offset) { return reinterpret_cast<const void*>(base + offset); };
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.name());
  // The matrix goes in as its four columns, at 0, 16, 32 and 48 bytes from its start.
  for (GLuint c = 0; c < 4; ++c) {
    glVertexAttribPointer(INSTANCE_MODEL + c, 4, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(MeshInstance, model) + c * sizeof(glm::vec4)));
  }
  glVertexAttribPointer(INSTANCE_STRIPE, 4, GL_FLOAT, GL_FALSE, stride,
                        at(offsetof(MeshInstance, stripe)));
}

// Uniform values belong to a program, so the camera and light are set again whenever drawBatches()
// switches programs. Fog takes the sky colour, so distant objects fade into it.
void SceneRenderer::useMesh(const ShaderProgram& program, const MeshUniforms& u,
                            const CameraView& view) {
  program.use();
  ShaderProgram::set(u.viewProjection, view.viewProjection);
  ShaderProgram::set(u.towardLight, look_.towardLight);
  ShaderProgram::set(u.lightColor, look_.lightColor);
  ShaderProgram::set(u.ambient, look_.ambient);
  ShaderProgram::set(u.cameraPosition, view.position);
  ShaderProgram::set(u.fogRange, look_.fogRange);
  ShaderProgram::set(u.fogColor, look_.sky);
}

int SceneRenderer::drawBatches(const CameraView& view, std::span<const MeshBatch> batches) {
  const ShaderProgram& program = batched_ ? instancedShader_ : singleShader_;
  const MeshUniforms& u = batched_ ? instancedUniforms_ : singleUniforms_;
  const std::vector<MeshInstance>& instances = batch_.instances();
  // Both start as null in every call, because the passes in between bind other programs and vertex
  // arrays.
  const ShaderProgram* inUse = nullptr;
  const GpuMesh* bound = nullptr;
  int draws = 0;
  for (const MeshBatch& b : batches) {
    // Mirroring reverses the winding on screen, so the front face is swapped to keep culling the
    // inner sides.
    glFrontFace(b.mirrored ? GL_CCW : GL_CW);
    // Several objects of a small mesh go out as its copies in one plain draw: a software
    // GPU pays for every instance of an instanced draw about what it pays for a draw.
    const GpuMesh* copies = batched_ && copiesReady_ && b.count > 1 && b.indexCount == 0
                                ? MeshCache::copiesOf(*b.mesh)
                                : nullptr;
    const ShaderProgram& wanted = copies ? copiesShader_ : program;
    if (!wanted.valid()) continue;
    if (inUse != &wanted) {
      useMesh(wanted, copies ? copiesUniforms_ : u, view);
      inUse = &wanted;
    }
    const GpuMesh& mesh = copies ? *copies : *b.mesh;
    if (&mesh != bound) {
      glBindVertexArray(mesh.vertexArray.name());
      bound = &mesh;
    }
    if (copies) {
      // Each draw covers at most copyCount objects: 40 objects with 16 copies go out as 16, 16 and
      // 8, with uFirst at b.first, then 16 and 32 further on. A smaller draw just uses fewer of
      // the buffer's indices. copyCount has to be positive for the loop to advance.
      for (int done = 0; done < b.count; done += b.mesh->copyCount) {
        const int n = std::min(b.mesh->copyCount, b.count - done);
        ShaderProgram::set(copiesFirst_, b.first + done);
        glDrawElements(GL_TRIANGLES, b.mesh->indexCount * n, mesh.indexType, nullptr);
        ++draws;
      }
      continue;
    }
    const GLsizei count = b.indexCount > 0 ? b.indexCount : b.mesh->indexCount;
    const std::size_t indexBytes = b.mesh->indexType == GL_UNSIGNED_SHORT ? 2 : 4;
    // The offset is in bytes: firstIndex 300 with 16-bit indices starts at byte 600.
    const auto* offset =
        reinterpret_cast<const void*>(static_cast<std::size_t>(b.firstIndex) * indexBytes);
    if (batched_) {
      bindInstances(*b.mesh, b.first);
      glDrawElementsInstanced(GL_TRIANGLES, count, b.mesh->indexType, offset, b.count);
    } else {
      // Only the instance at b.first is drawn here, so batches built with batching off have to
      // hold one object each.
      const MeshInstance& one = instances[static_cast<std::size_t>(b.first)];
      ShaderProgram::set(u.model, one.model);
      ShaderProgram::set(u.stripe, one.stripe);
      glDrawElements(GL_TRIANGLES, count, b.mesh->indexType, offset);
    }
    ++draws;
  }
  return draws;
}

// Lays the instances out as rows of 256, five texels each, which is how the COPIES branch of BODY
// finds them. For 600 instances rows is 855 / 256 = 3: two full rows and one of 88.
void SceneRenderer::uploadInstanceTexture(const std::vector<MeshInstance>& instances) {
  static_assert(sizeof(MeshInstance) == 5 * sizeof(glm::vec4), "five texels an instance");
  constexpr int PER_ROW = 256;
  const int n = static_cast<int>(instances.size());
  const int rows = (n + PER_ROW - 1) / PER_ROW;
  glActiveTexture(GL_TEXTURE0 + INSTANCE_TEXTURE_UNIT);
  glBindTexture(GL_TEXTURE_2D, instanceTexture_.name());
  // The texture grows at least twofold and does not shrink, so a slowly growing scene seldom
  // reallocates: with 3 rows held and 4 needed it gets 6. New storage has no contents, but all
  // instances are written below anyway.
  if (rows > instanceRows_) {
    instanceRows_ = std::max(rows, 2 * instanceRows_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, 5 * PER_ROW, instanceRows_, 0, GL_RGBA, GL_FLOAT,
                 nullptr);
    // The default minifying filter expects mipmaps, and 32-bit float textures are not filterable
    // in plain OpenGL ES 3.0. Without nearest filtering the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  const int full = n / PER_ROW, rest = n % PER_ROW;
  if (full > 0) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 5 * PER_ROW, full, GL_RGBA, GL_FLOAT, instances.data());
  }
  // The last row is sent at its own width, since a full-width upload would read past the end of
  // the vector.
  if (rest > 0) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, full, 5 * rest, 1, GL_RGBA, GL_FLOAT,
                    instances.data() + static_cast<std::size_t>(full) * PER_ROW);
  }
  // The texture stays bound to its own unit for the draws that follow, while later binds go to
  // unit 0 again.
  glActiveTexture(GL_TEXTURE0);
}

int SceneRenderer::drawBlobs(const CameraView& view) {
  const std::vector<BlobVertex>& blobs = batch_.blobs();
  if (blobs.empty()) return 0;
  blobShader_.use();
  ShaderProgram::set(blobViewProjection_, view.viewProjection);
  ShaderProgram::set(blobStrength_, look_.shadowStrength);
  glBindVertexArray(blobArray_.name());
  glBindBuffer(GL_ARRAY_BUFFER, blobBuffer_.name());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(blobs.size() * sizeof(BlobVertex)),
               blobs.data(), GL_STREAM_DRAW);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Negative offsets pull the shadows towards the camera in depth, so they do not flicker against
  // the ground they lie on.
  glPolygonOffset(-1.0f, -4.0f);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(blobs.size()));
  glDisable(GL_POLYGON_OFFSET_FILL);
  return 1;
}

}  // namespace engine::gl
