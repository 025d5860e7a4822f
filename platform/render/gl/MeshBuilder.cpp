/*
 * Turns each part into unit-shape triangles, then scales, turns and offsets them into one vertex
 * list for the whole object. The shape functions need not care about winding, because addPart
 * computes each face normal afterwards and flips it outward. Triangles share no vertices, which
 * lets each corner carry its own face's normal. Positions and bounds end up in the object's local
 * space.
 */
#include "platform/render/gl/MeshBuilder.h"

#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::gl {
namespace {

// Unit shapes span -0.5..0.5 on every axis; the part's size scales them.
using Triangle = std::array<glm::vec3, 3>;

void unitBox(std::vector<Triangle>& out) {
  const glm::vec3 c[8] = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f},
                          {-0.5f, 0.5f, -0.5f},  {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f},
                          {0.5f, 0.5f, 0.5f},    {-0.5f, 0.5f, 0.5f}};
  // Each row lists a side's corners in order around its edge, since the loop cuts it along a
  // diagonal: 0 1 2 3 becomes 0 1 2 and 0 2 3.
  const int faces[6][4] = {{0, 1, 2, 3}, {5, 4, 7, 6}, {4, 0, 3, 7},
                           {1, 5, 6, 2}, {3, 2, 6, 7}, {4, 5, 1, 0}};
  for (const auto& f : faces) {
    out.push_back({c[f[0]], c[f[1]], c[f[2]]});
    out.push_back({c[f[0]], c[f[2]], c[f[3]]});
  }
}

// i may equal segments, which comes back to the first point and closes the ring. With 16 segments,
// i = 4 is a quarter turn and lies on +Z.
glm::vec3 ringPoint(int i, int segments, float y, float radius) {
  float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
  return {std::cos(a) * radius, y, std::sin(a) * radius};
}

void unitCylinder(std::vector<Triangle>& out, float topRadius) {
  const int n = MeshBuilder::ROUND_SEGMENTS;
  const glm::vec3 top(0, 0.5f, 0), bottom(0, -0.5f, 0);
  for (int i = 0; i < n; ++i) {
    glm::vec3 b0 = ringPoint(i, n, -0.5f, 0.5f), b1 = ringPoint(i + 1, n, -0.5f, 0.5f);
    glm::vec3 t0 = ringPoint(i, n, 0.5f, topRadius), t1 = ringPoint(i + 1, n, 0.5f, topRadius);
    out.push_back({bottom, b0, b1});
    // With a top radius of 0, t0 and t1 would both sit on the tip, so one triangle replaces the
    // side's quad and the top cap is dropped.
    if (topRadius > 0) {
      out.push_back({b0, t0, t1});
      out.push_back({b0, t1, b1});
      out.push_back({top, t1, t0});
    } else {
      out.push_back({b0, top, b1});
    }
  }
}

void unitSphere(std::vector<Triangle>& out) {
  const int n = MeshBuilder::ROUND_SEGMENTS, rings = MeshBuilder::SPHERE_RINGS;
  auto point = [&](int ring, int i) {
    float polar = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(rings);
    return ringPoint(i, n, 0.5f * std::cos(polar), 0.5f * std::sin(polar));
  };
  for (int r = 0; r < rings; ++r) {
    for (int i = 0; i < n; ++i) {
      glm::vec3 a = point(r, i), b = point(r, i + 1), c = point(r + 1, i), d = point(r + 1, i + 1);
      // At the poles a ring shrinks to a point, so one triangle of the quad has no area and is
      // skipped: 8 rings of 16 sides give 224 triangles, not 256.
      if (r > 0) out.push_back({a, b, c});
      if (r < rings - 1) out.push_back({b, d, c});
    }
  }
}

void unitPlane(std::vector<Triangle>& out) {
  const glm::vec3 a(-0.5f, 0, -0.5f), b(0.5f, 0, -0.5f), c(0.5f, 0, 0.5f), d(-0.5f, 0, 0.5f);
  out.push_back({a, c, b});
  out.push_back({a, d, c});
}

// Stripes run in part-space units over the two axes that lie across the face.
glm::vec2 stripeCoordinates(const glm::vec3& p, const glm::vec3& normal) {
  glm::vec3 n = glm::abs(normal);
  // Ties favour y, then x. A slanted normal goes by its largest component: (0.4, 0, 0.9) maps to x
  // and y.
  if (n.y >= n.x && n.y >= n.z) return {p.x, p.z};
  if (n.x >= n.z) return {p.z, p.y};
  return {p.x, p.y};
}

}  // namespace

MeshData MeshBuilder::build(const std::vector<MeshPart>& parts) {
  MeshData out;
  for (const MeshPart& p : parts) addPart(p, out);
  if (!out.vertices.empty()) {
    // Starting from a real vertex keeps the origin out of the bounds of a mesh that lies away from
    // it.
    out.boundsMin = out.boundsMax = out.vertices.front().position;
    for (const MeshVertex& v : out.vertices) {
      out.boundsMin = glm::min(out.boundsMin, v.position);
      out.boundsMax = glm::max(out.boundsMax, v.position);
    }
  }
  return out;
}

void MeshBuilder::addPart(const MeshPart& part, MeshData& out) {
  std::vector<Triangle> tris;
  bool flat = false;
  if (part.shape == "cylinder") {
    unitCylinder(tris, 0.5f);
  } else if (part.shape == "cone") {
    unitCylinder(tris, 0.0f);
  } else if (part.shape == "sphere") {
    unitSphere(tris);
  } else if (part.shape == "plane") {
    unitPlane(tris);
    flat = true;
  } else {
    unitBox(tris);
  }

  const glm::quat turn(glm::radians(part.rotation));
  // The added half makes the truncating cast round to nearest: 0.5 becomes 127.5 + 0.5 = 128. The
  // clamp keeps the result within a byte.
  const glm::u8vec4 color(glm::clamp(part.color, 0.0f, 1.0f) * 255.0f + 0.5f);
  const float striped = part.striped ? 1.0f : 0.0f;
  for (const Triangle& t : tris) {
    // Scaled before the cross product, so an uneven size still gives the true face normal.
    Triangle scaled = {t[0] * part.size, t[1] * part.size, t[2] * part.size};
    glm::vec3 normal = glm::cross(scaled[1] - scaled[0], scaled[2] - scaled[0]);
    if (glm::dot(normal, normal) < 1e-12f) continue;  // a zero size collapses the face
    normal = glm::normalize(normal);
    // Every closed shape here is convex about its centre, so outward is away from it.
    glm::vec3 centroid = (scaled[0] + scaled[1] + scaled[2]) / 3.0f;
    if (!flat && glm::dot(normal, centroid) < 0) normal = -normal;
    // A plane passes through its own centre, so the centroid test cannot tell its two sides apart.
    if (flat && normal.y < 0) normal = -normal;
    glm::vec3 worldNormal = turn * normal;
    for (const glm::vec3& corner : scaled) {
      MeshVertex v;
      v.position = part.offset + turn * corner;
      v.normal = worldNormal;
      v.color = color;
      // Uses the corner before turn and offset, so the stripes stay fixed to the part however it
      // is placed.
      v.stripeUv = stripeCoordinates(corner, normal);
      v.striped = striped;
      out.vertices.push_back(v);
    }
  }
}

}  // namespace engine::gl
