/*
 * Finds the GPU mesh for a renderer, making it only when no live mesh has equal parts. A
 * per-renderer entry, indexed by handle slot, owns its meshes through shared pointers; a second
 * table keyed by a hash of the parts holds weak pointers, so it can hand out a mesh but never
 * keeps one alive. A lookup goes from entry to shared table to a fresh build and upload. The
 * end-of-frame call advances the clock that both lookup and idle freeing go by, so it belongs once
 * after each frame's lookups.
 */
#include "platform/render/gl/MeshCache.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>

#include "platform/render/gl/MeshBuilder.h"

namespace engine::gl {
namespace {

// A renderer not drawn for this many frames gives its mesh back; a minute at 60 frames per
// second keeps toggled objects (a build site's stages) from rebuilding on every toggle.
constexpr std::uint64_t IDLE_FRAMES = 3600;

// Mixes the previous hash into the new one, so the same parts in another order hash differently.
void hashInto(std::size_t& h, const void* data, std::size_t size) {
  std::string_view bytes(static_cast<const char*>(data), size);
  h ^= std::hash<std::string_view>{}(bytes) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
}

std::size_t hashParts(const std::vector<MeshPart>& parts) {
  std::size_t h = parts.size();
  for (const MeshPart& p : parts) {
    hashInto(h, p.shape.data(), p.shape.size());
    // Hashed as raw bytes, which works because an array of floats has no padding. 0.0 and -0.0
    // hash apart though they compare equal; that costs a second upload, not a wrong mesh.
    const float numbers[] = {p.color.r,    p.color.g,
                             p.color.b,    p.color.a,
                             p.offset.x,   p.offset.y,
                             p.offset.z,   p.size.x,
                             p.size.y,     p.size.z,
                             p.rotation.x, p.rotation.y,
                             p.rotation.z, p.striped ? 1.0f : 0.0f};
    hashInto(h, numbers, sizeof numbers);
  }
  return h;
}

// Settles hash collisions: equal hashes only nominate a candidate. A field added to MeshPart that
// affects the mesh must be compared here, or differing parts would share one mesh.
bool sameParts(const std::vector<MeshPart>& a, const std::vector<MeshPart>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const MeshPart &x = a[i], &y = b[i];
    if (x.shape != y.shape || x.color != y.color || x.offset != y.offset || x.size != y.size ||
        x.rotation != y.rotation || x.striped != y.striped) {
      return false;
    }
  }
  return true;
}

}  // namespace

// The reference points at the heap mesh, not into entries_, so a later call that grows the list
// does not move it. It lasts while some entry still holds that mesh.
const GpuMesh& MeshCache::meshFor(const MeshRenderer& renderer, int level) {
  const HandleTable::Id id = renderer.handleId();
  if (id.index >= entries_.size()) {
    // At least doubles, so rising slot numbers seldom reallocate: with 8 entries, slot 8 grows the
    // list to 16 and slot 40 to 41.
    entries_.resize(std::max<std::size_t>(id.index + 1, 2 * entries_.size()));
  }
  Entry& e = entries_[id.index];
  // The slot has passed to another renderer. Without the reset, a newcomer with the same revision
  // number would be drawn with its predecessor's mesh.
  if (e.generation != id.generation) {
    e = Entry{};
    e.generation = id.generation;
  }
  // Level 0 is null in a new entry and in one emptied by endFrame, so both are filled here even if
  // the revision matches.
  if (!e.meshes[0] || e.revision != renderer.revision) {
    e.meshes = shareOrUpload(renderer.parts);
    e.revision = renderer.revision;
  }
  e.lastUsed = frame_;
  return *e.meshes[static_cast<std::size_t>(std::clamp(level, 0, detail_level::LEVELS - 1))];
}

void MeshCache::endFrame() {
  ++frame_;
  if (frame_ % 60 != 0) return;
  for (Entry& e : entries_) {
    if (frame_ - e.lastUsed <= IDLE_FRAMES) continue;
    for (auto& mesh : e.meshes) mesh.reset();
  }
  // Testing level 0 is enough, because entries take and drop all levels together.
  std::erase_if(shared_, [](const auto& kv) { return kv.second.meshes[0].expired(); });
}

MeshCache::Levels MeshCache::shareOrUpload(const std::vector<MeshPart>& parts) {
  std::size_t hash = hashParts(parts);
  auto [first, last] = shared_.equal_range(hash);
  for (auto it = first; it != last; ++it) {
    if (!sameParts(it->second.parts, parts)) continue;
    Levels levels;
    bool alive = true;
    // A record whose meshes have died is passed over and a new one added beside it; the multimap
    // allows both until the next sweep.
    for (std::size_t i = 0; i < levels.size() && alive; ++i) {
      levels[i] = it->second.meshes[i].lock();
      alive = levels[i] != nullptr;
    }
    if (alive) return levels;
  }
  // Every level at once, on first sight: an object that later grows or shrinks on screen
  // finds its mesh made, so a steady frame allocates nothing however things move.
  Levels levels;
  Shared shared{parts, {}};
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const int level = static_cast<int>(i);
    MeshData data = MeshBuilder::build(parts, detail_level::meshPixels(level));
    // A level that leaves out nothing more is the one before it: the same batch too.
    if (i > 0 && data.indices.size() == levels[i - 1]->cpuIndices.size()) {
      levels[i] = levels[i - 1];
    } else {
      levels[i] = upload(std::move(data));
      // Culling, shadows and depth order go by level 0's box, so that a change of level
      // never moves them.
      if (i > 0) {
        levels[i]->boundsMin = levels[0]->boundsMin;
        levels[i]->boundsMax = levels[0]->boundsMax;
      }
    }
    shared.meshes[i] = levels[i];
  }
  shared_.emplace(hash, std::move(shared));
  return levels;
}

std::shared_ptr<GpuMesh> MeshCache::upload(MeshData data) const {
  auto mesh = std::make_shared<GpuMesh>();
  mesh->vertexCount = static_cast<GLsizei>(data.vertices.size());
  mesh->indexCount = static_cast<GLsizei>(data.indices.size());
  mesh->boundsMin = data.boundsMin;
  mesh->boundsMax = data.boundsMax;
  // Goes by the rounded byte, not the part's float: alpha 0.999 becomes 255 and counts as opaque,
  // 0.99 becomes 252 and does not.
  mesh->translucent = std::any_of(data.vertices.begin(), data.vertices.end(),
                                  [](const MeshVertex& v) { return v.color.a < 255; });
  // Must come before the moves below, which empty these vectors. A mesh without vertices gets no
  // GL objects.
  if (!data.vertices.empty() && onGpu_) uploadInto(*mesh, data.vertices, data.indices);
  mesh->cpuVertices = std::move(data.vertices);
  mesh->cpuIndices = std::move(data.indices);
  return mesh;
}

void MeshCache::uploadInto(GpuMesh& mesh, const std::vector<MeshVertex>& vertices,
                           const std::vector<std::uint32_t>& indices) {
  mesh.vertexCount = static_cast<GLsizei>(vertices.size());
  mesh.indexCount = static_cast<GLsizei>(indices.size());
  if (!mesh.vertexArray) {
    mesh.vertexArray = makeVertexArray();
    mesh.vertices = makeBuffer();
    mesh.indices = makeBuffer();
    // A new vertex array has none of the per-instance attributes yet, so the flag must not claim
    // them.
    mesh.instanced = false;
  }
  glBindVertexArray(mesh.vertexArray.name());
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices.name());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
               vertices.data(), GL_STATIC_DRAW);
  // The element buffer belongs to the vertex array, so it is bound while that is.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.name());
  // 65536 vertices still fit, as the highest index is then 65535.
  if (vertices.size() <= 0x10000) {
    // Half the index bytes for every mesh but the largest merged scenery. The list is kept
    // between uploads so that re-merging scenery allocates nothing once it has grown.
    static std::vector<std::uint16_t> narrow;
    narrow.assign(indices.begin(), indices.end());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(narrow.size() * sizeof(std::uint16_t)), narrow.data(),
                 GL_STATIC_DRAW);
    mesh.indexType = GL_UNSIGNED_SHORT;
  } else {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    mesh.indexType = GL_UNSIGNED_INT;
  }
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(MeshVertex, color)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, normal)));
  // The stripe coordinates and the striped flag side by side, read as one vec3.
  static_assert(offsetof(MeshVertex, striped) == offsetof(MeshVertex, stripeUv) + 8);
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, stripeUv)));
  // Unbound so that a later element buffer binding cannot replace the one recorded in this vertex
  // array.
  glBindVertexArray(0);
}

const GpuMesh* MeshCache::copiesOf(const GpuMesh& mesh) {
  if (mesh.copies) return mesh.copies.get();
  // A 36-vertex box is capped at 256 copies and a 1000-vertex mesh gets 65. At 4096 vertices
  // exactly 16 fit; at 4097 only 15 do, and the result is null.
  const int copies = mesh.vertexCount > 0 ? std::min(MAX_COPIES, 0x10000 / mesh.vertexCount) : 0;
  if (copies < MIN_COPIES || mesh.cpuVertices.empty()) return nullptr;
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<float> numbers;
  const auto n = static_cast<std::size_t>(copies);
  vertices.reserve(mesh.cpuVertices.size() * n);
  indices.reserve(mesh.cpuIndices.size() * n);
  numbers.reserve(mesh.cpuVertices.size() * n);
  for (int k = 0; k < copies; ++k) {
    // Shifts each copy's indices to its own vertices: with 36 vertices, index 5 of copy 2 becomes
    // 77. Copies lie in order, so the first k of them are the first k * mesh.indexCount indices.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), mesh.cpuVertices.begin(), mesh.cpuVertices.end());
    numbers.insert(numbers.end(), mesh.cpuVertices.size(), static_cast<float>(k));
    for (std::uint32_t i : mesh.cpuIndices) indices.push_back(base + i);
  }
  auto out = std::make_unique<GpuMesh>();
  uploadInto(*out, vertices, indices);
  out->copyNumbers = makeBuffer();
  // uploadInto left no vertex array bound, so it is bound again for attribute 4 to be recorded in
  // it.
  glBindVertexArray(out->vertexArray.name());
  glBindBuffer(GL_ARRAY_BUFFER, out->copyNumbers.name());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(numbers.size() * sizeof(float)),
               numbers.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindVertexArray(0);
  mesh.copyCount = copies;
  mesh.copies = std::move(out);
  return mesh.copies.get();
}

}  // namespace engine::gl
