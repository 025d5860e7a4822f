// [SECTION] index: Culling: the view's planes and whether a box can show in them · The frame:
//   collected, settled, culled, sorted and emitted as batches · Detail and the tracks of what
//   stays put · Merged scenery, in squares of the ground · Collecting the hierarchy, and the blob
//   shadows
#include "platform/render/gl/SceneBatch.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/anim/Animator.h"
#include "platform/scene/SameBits.h"
#include "platform/scene/World.h"

namespace engine::gl {
namespace {

// Blob sizes stay within what reads as a shadow under a unit or a tree; flat things (the
// ground, decals) and things high up cast none.
constexpr float MIN_BLOB_RADIUS = 0.25f;
constexpr float MAX_BLOB_RADIUS = 3.5f;
constexpr float FLAT_HEIGHT = 0.08f;
constexpr float MAX_SHADOW_HEIGHT = 4.0f;

glm::mat4 poseOf(const Animator& a) {
  return glm::translate(glm::mat4(1.0f), a.poseOffset()) *
         glm::mat4_cast(glm::quat(glm::radians(a.poseRotation())));
}

glm::vec4 stripeOf(const MeshRenderer& r) {
  return {r.material.textureOffset, r.material.textureScale};
}

}  // namespace

// [SECTION] Culling: the view's planes and whether a box can show in them

void SceneBatch::planesOf(const glm::mat4& m, glm::vec4 (&planes)[6]) {
  const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  planes[0] = row3 + row0;
  planes[1] = row3 - row0;
  planes[2] = row3 + row1;
  planes[3] = row3 - row1;
  planes[4] = row3 + row2;
  planes[5] = row3 - row2;
}

bool SceneBatch::inView(const glm::vec4 (&planes)[6], const glm::vec3& boundsMin,
                        const glm::vec3& boundsMax, const glm::mat4& model) {
  const glm::vec3 half = (boundsMax - boundsMin) * 0.5f;
  const glm::vec3 centre = glm::vec3(model * glm::vec4((boundsMin + boundsMax) * 0.5f, 1.0f));
  const glm::vec3 ax = glm::vec3(model[0]) * half.x;
  const glm::vec3 ay = glm::vec3(model[1]) * half.y;
  const glm::vec3 az = glm::vec3(model[2]) * half.z;
  for (const glm::vec4& p : planes) {
    const glm::vec3 n(p);
    const float reach =
        std::abs(glm::dot(n, ax)) + std::abs(glm::dot(n, ay)) + std::abs(glm::dot(n, az));
    // Wholly on the outer side of one plane: nothing of the box can show.
    if (glm::dot(n, centre) + p.w + reach < 0) return false;
  }
  return true;
}

// [SECTION] The frame: collected, settled, culled, sorted and emitted as batches

void SceneBatch::build(const CameraView& view, const ShadowLook& look, bool batched) {
  items_.clear();
  shadows_.clear();
  opaqueOrder_.clear();
  translucentOrder_.clear();
  instances_.clear();
  opaque_.clear();
  translucent_.clear();
  culled_ = 0;
  viewForward_ = view.forward;
  viewPosition_ = view.position;
  focalPixels_ = view.projection[1][1] * view.pixelsHigh * 0.5f;
  World::get().roots(roots_);
  for (GameObject* root : roots_) collect(*root, glm::mat4(1.0f), -1);
  settle(batched);

  glm::vec4 planes[6];
  planesOf(view.viewProjection, planes);
  cullMerged(planes);
  for (Item& item : items_) {
    if (item.merged) continue;
    if (batched && !inView(planes, item.mesh->boundsMin, item.mesh->boundsMax, item.model)) {
      ++culled_;
      continue;
    }
    (item.mesh->translucent ? translucentOrder_ : opaqueOrder_).push_back(&item);
  }
  // Opaque things may go in any order; by mesh, each mesh's objects come together.
  std::sort(opaqueOrder_.begin(), opaqueOrder_.end(), [](const Item* a, const Item* b) {
    if (a->drawn != b->drawn) return a->drawn < b->drawn;
    return a->mirrored != b->mirrored ? b->mirrored : a->index < b->index;
  });
  // See-through things blend over what is behind them, so far ones go first.
  std::sort(translucentOrder_.begin(), translucentOrder_.end(), [](const Item* a, const Item* b) {
    return a->depth != b->depth ? a->depth > b->depth : a->index < b->index;
  });
  emit(opaqueOrder_, opaque_, batched);
  emit(translucentOrder_, translucent_, batched);
  mergedInstance_ = -1;
  if (mergedCount_ > 0) {
    mergedInstance_ = static_cast<int>(instances_.size());
    instances_.push_back({});
  }
  buildBlobs(look);
}

// [SECTION] Detail and the tracks of what stays put

SceneBatch::Track& SceneBatch::trackOf(const MeshRenderer& renderer) {
  const HandleTable::Id id = renderer.handleId();
  if (id.index >= tracks_.size())
    tracks_.resize(std::max<std::size_t>(id.index + 1, 2 * tracks_.size()));
  Track& t = tracks_[id.index];
  if (t.generation != id.generation) {
    t = Track{};
    t.generation = id.generation;
  }
  return t;
}

int SceneBatch::levelOf(const MeshRenderer& renderer, const glm::mat4& model, float depth) {
  const HandleTable::Id id = renderer.handleId();
  if (id.index >= details_.size())
    details_.resize(std::max<std::size_t>(id.index + 1, 2 * details_.size()));
  Detail& d = details_[id.index];
  if (d.generation != id.generation) d = {0, id.generation};
  // Behind the camera it is not drawn, so it keeps the level it had.
  if (depth <= 1e-3f) return d.level;
  const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                glm::length(glm::vec3(model[2]))});
  d.level = detail_level::next(d.level, focalPixels_ * scale / depth);
  return d.level;
}

SceneBatch::Track* SceneBatch::findTrack(const MeshRenderer& renderer) {
  const HandleTable::Id id = renderer.handleId();
  if (id.index >= tracks_.size() || tracks_[id.index].generation != id.generation) return nullptr;
  return &tracks_[id.index];
}

void SceneBatch::settle(bool batched) {
  ++frame_;
  now_ = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  bool dirty = false;
  int mergedSeen = 0;
  for (Item& item : items_) {
    const bool mergeable = batched && !item.posed && !item.mesh->translucent &&
                           stripeOf(*item.renderer) == glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
    if (!mergeable) {
      Track* t = findTrack(*item.renderer);
      if (t && t->merged) {
        const std::uint32_t generation = t->generation;
        *t = Track{};
        t->generation = generation;
        dirty = true;
      }
      continue;
    }
    Track& t = trackOf(*item.renderer);
    if (t.mesh == item.mesh && t.revision == item.renderer->revision &&
        sameBits(t.model, item.model)) {
      ++t.still;
    } else {
      dirty = dirty || t.merged;
      t = {item.mesh, item.renderer->revision, item.model, 0, now_, false, 0, 0, t.generation};
    }
    t.seen = frame_;
    if (t.merged) {
      ++mergedSeen;
      item.merged = true;
      // Grown on screen past the detail it was merged at (the camera came closer): merged
      // again at the detail it needs. Shrunk, it keeps its detail until the next merge.
      if (item.level < t.mergedLevel) dirty = true;
    } else if (settled(t)) {
      dirty = true;
    }
  }
  // A merged piece that was not seen is hidden or gone.
  if (mergedSeen != mergedCount_) dirty = true;
  if (dirty) rebuildMerged();
}

// [SECTION] Merged scenery, in squares of the ground

std::int64_t SceneBatch::cellOf(const glm::vec3& at) {
  constexpr std::int64_t OFFSET = std::int64_t{1} << 20;
  const auto x = static_cast<std::int64_t>(std::floor(at.x / MERGE_CELL)) + OFFSET;
  const auto z = static_cast<std::int64_t>(std::floor(at.z / MERGE_CELL)) + OFFSET;
  // Row by row along z, so that neighbours along x sit next to each other in the mesh.
  return z << 21 | x;
}

void SceneBatch::rebuildMerged() {
  merged_.clear();
  mergedIndices_.clear();
  mergeOrder_.clear();
  cells_.clear();
  mergedCount_ = 0;
  ++mergedRevision_;
  for (Track& t : tracks_) t.merged = false;
  for (Item& item : items_) {
    Track* t = findTrack(*item.renderer);
    item.merged = t && t->seen == frame_ && settled(*t);
    if (!item.merged) continue;
    t->merged = true;
    t->mergedLevel = item.level;
    ++mergedCount_;
    const glm::vec3 mid = (item.mesh->boundsMin + item.mesh->boundsMax) * 0.5f;
    mergeOrder_.push_back({cellOf(glm::vec3(item.model * glm::vec4(mid, 1.0f))), &item});
  }
  std::sort(mergeOrder_.begin(), mergeOrder_.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : a.second->index < b.second->index;
  });
  std::int64_t cell = 0;
  for (const auto& [key, item] : mergeOrder_) {
    if (cells_.empty() || key != cell) {
      cell = key;
      const int first = static_cast<int>(mergedIndices_.size());
      cells_.push_back({glm::vec3(1e30f), glm::vec3(-1e30f), first, 0});
    }
    Cell& c = cells_.back();
    const auto base = static_cast<std::uint32_t>(merged_.size());
    // Normals turn by the model's cofactors (its inverse transpose but for the determinant,
    // whose sign keeps a mirrored piece's normals outward): no division, so a piece scaled
    // flat keeps finite normals.
    const glm::mat3 m(item->model);
    glm::mat3 normalTurn(glm::cross(m[1], m[2]), glm::cross(m[2], m[0]), glm::cross(m[0], m[1]));
    if (glm::dot(m[0], normalTurn[0]) < 0) normalTurn = -normalTurn;
    for (MeshVertex v : item->drawn->cpuVertices) {
      v.position = glm::vec3(item->model * glm::vec4(v.position, 1.0f));
      const glm::vec3 n = normalTurn * v.normal;
      const float length = glm::length(n);
      if (length > 0) v.normal = n / length;
      c.min = glm::min(c.min, v.position);
      c.max = glm::max(c.max, v.position);
      merged_.push_back(v);
    }
    const std::vector<std::uint32_t>& indices = item->drawn->cpuIndices;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
      // Merged in world space, a mirrored piece's triangles are wound back the right way.
      mergedIndices_.push_back(base + indices[i]);
      mergedIndices_.push_back(base + indices[item->mirrored ? i + 2 : i + 1]);
      mergedIndices_.push_back(base + indices[item->mirrored ? i + 1 : i + 2]);
    }
    c.count = static_cast<int>(mergedIndices_.size()) - c.first;
  }
}

void SceneBatch::cullMerged(const glm::vec4 (&planes)[6]) {
  mergedRanges_.clear();
  const glm::mat4 world(1.0f);
  for (const Cell& c : cells_) {
    if (!inView(planes, c.min, c.max, world)) continue;
    // Cells in view next to each other in the mesh go out as one draw.
    if (!mergedRanges_.empty() &&
        mergedRanges_.back().first + mergedRanges_.back().count == c.first) {
      mergedRanges_.back().count += c.count;
    } else {
      mergedRanges_.push_back({c.first, c.count});
    }
  }
}

void SceneBatch::emit(std::vector<Item*>& order, std::vector<MeshBatch>& out, bool batched) {
  for (const Item* item : order) {
    const int at = static_cast<int>(instances_.size());
    instances_.push_back({item->model, stripeOf(*item->renderer)});
    if (batched && !out.empty() && out.back().mesh == item->drawn &&
        out.back().mirrored == item->mirrored) {
      ++out.back().count;
    } else {
      out.push_back({item->drawn, at, 1, item->mirrored});
    }
  }
}

// [SECTION] Collecting the hierarchy, and the blob shadows

void SceneBatch::collect(const GameObject& object, const glm::mat4& parent, int shadowGroup) {
  if (!object.activeSelf()) return;
  glm::mat4 model = parent * object.localMatrix();
  if (const auto* animator = object.getComponent<Animator>(); animator && animator->enabled()) {
    model = model * poseOf(*animator);
    // A unit and everything it carries throw one shadow together.
    shadowGroup = static_cast<int>(shadows_.size());
    shadows_.push_back({});
  }
  for (const auto& component : object.components()) {
    if (!component->enabled() || &component->type() != &MeshRenderer::staticType()) continue;
    const auto& renderer = static_cast<const MeshRenderer&>(*component);
    const GpuMesh& mesh = cache_.meshFor(renderer);
    if (mesh.vertexCount == 0) continue;
    glm::vec3 centre = glm::vec3(model * glm::vec4((mesh.boundsMin + mesh.boundsMax) * 0.5f, 1));
    const float depth = glm::dot(centre - viewPosition_, viewForward_);
    const int level = levelOf(renderer, model, depth);
    const GpuMesh& drawn = level > 0 ? cache_.meshFor(renderer, level) : mesh;
    // What an Animator poses is a character: it moves, so it is never merged scenery.
    items_.push_back({&renderer, &mesh, &drawn, model, depth, static_cast<int>(items_.size()),
                      false, shadowGroup >= 0, level, glm::determinant(glm::mat3(model)) < 0});
    // Shadows are gathered from everything, seen or not: the blob of a unit just past the
    // edge of the view may still lie inside it.
    if (renderer.castShadow) {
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

void SceneBatch::addToShadow(int group, const GpuMesh& mesh, const glm::mat4& model) {
  ShadowGroup& g = shadows_[static_cast<std::size_t>(group)];
  // The world box around the turned box: its centre, and on each axis the reach of the
  // three turned half extents (the same box its eight corners span, for a third of the
  // work).
  const glm::vec3 half = (mesh.boundsMax - mesh.boundsMin) * 0.5f;
  const glm::vec3 centre =
      glm::vec3(model * glm::vec4((mesh.boundsMin + mesh.boundsMax) * 0.5f, 1));
  const glm::vec3 reach = glm::abs(glm::vec3(model[0]) * half.x) +
                          glm::abs(glm::vec3(model[1]) * half.y) +
                          glm::abs(glm::vec3(model[2]) * half.z);
  if (!g.any) {
    g.min = centre - reach;
    g.max = centre + reach;
    g.any = true;
    return;
  }
  g.min = glm::min(g.min, centre - reach);
  g.max = glm::max(g.max, centre + reach);
}

void SceneBatch::buildBlobs(const ShadowLook& look) {
  blobVertices_.clear();
  const float y = look.groundHeight + 0.02f;
  for (const ShadowGroup& g : shadows_) {
    if (!g.any || g.max.y - g.min.y < FLAT_HEIGHT) continue;
    float height = g.min.y - look.groundHeight;
    if (height > MAX_SHADOW_HEIGHT) continue;
    glm::vec2 centre((g.min.x + g.max.x) * 0.5f, (g.min.z + g.max.z) * 0.5f);
    float radius = 0.5f * std::max(g.max.x - g.min.x, g.max.z - g.min.z) * 0.85f;
    radius = std::clamp(radius, MIN_BLOB_RADIUS, MAX_BLOB_RADIUS);
    const glm::vec2 corners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (const glm::vec2& c : corners) {
      blobVertices_.push_back({glm::vec3(centre.x + c.x * radius, y, centre.y + c.y * radius), c});
    }
  }
}

}  // namespace engine::gl
