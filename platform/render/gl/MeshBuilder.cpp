#include "platform/render/gl/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::gl {
namespace {

// Unit shapes span -0.5..0.5 on every axis; the part's size scales them. A shape is its
// corners and its triangles over them.
struct Shape {
  std::vector<glm::vec3> corners;
  std::vector<std::array<int, 3>> triangles;

  int corner(const glm::vec3& p) {
    corners.push_back(p);
    return static_cast<int>(corners.size()) - 1;
  }
};

void unitBox(Shape& out) {
  for (int i = 0; i < 8; ++i) {
    out.corner({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
  }
  // Corner i has x from bit 0, y from bit 1, z from bit 2.
  const int faces[6][4] = {{0, 1, 3, 2}, {5, 4, 6, 7}, {4, 0, 2, 6},
                           {1, 5, 7, 3}, {2, 3, 7, 6}, {4, 5, 1, 0}};
  for (const auto& f : faces) {
    out.triangles.push_back({f[0], f[1], f[2]});
    out.triangles.push_back({f[0], f[2], f[3]});
  }
}

glm::vec3 ringPoint(int i, int segments, float y, float radius) {
  // The last side closes on the first corner itself, not on a copy a rounding error away.
  float a = glm::two_pi<float>() * static_cast<float>(i % segments) / static_cast<float>(segments);
  return {std::cos(a) * radius, y, std::sin(a) * radius};
}

void unitCylinder(Shape& out, float topRadius, int n) {
  const int bottom = out.corner({0, -0.5f, 0});
  const int top = out.corner({0, 0.5f, 0});
  const int ring = static_cast<int>(out.corners.size());
  for (int i = 0; i < n; ++i) out.corner(ringPoint(i, n, -0.5f, 0.5f));
  if (topRadius > 0) {
    for (int i = 0; i < n; ++i) out.corner(ringPoint(i, n, 0.5f, topRadius));
  }
  for (int i = 0; i < n; ++i) {
    const int b0 = ring + i, b1 = ring + (i + 1) % n;
    out.triangles.push_back({bottom, b0, b1});
    if (topRadius > 0) {
      const int t0 = b0 + n, t1 = b1 + n;
      out.triangles.push_back({b0, t0, t1});
      out.triangles.push_back({b0, t1, b1});
      out.triangles.push_back({top, t1, t0});
    } else {
      out.triangles.push_back({b0, top, b1});
    }
  }
}

void unitSphere(Shape& out, int n, int rings) {
  const int north = out.corner({0, 0.5f, 0});
  const int first = static_cast<int>(out.corners.size());
  for (int r = 1; r < rings; ++r) {
    float polar = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
    for (int i = 0; i < n; ++i)
      out.corner(ringPoint(i, n, 0.5f * std::cos(polar), 0.5f * std::sin(polar)));
  }
  const int south = out.corner({0, -0.5f, 0});
  // Ring r's corner i (the poles stand for every corner of rings 0 and `rings`).
  auto at = [&](int r, int i) {
    if (r == 0) return north;
    if (r == rings) return south;
    return first + (r - 1) * n + i % n;
  };
  for (int r = 0; r < rings; ++r) {
    for (int i = 0; i < n; ++i) {
      const int a = at(r, i), b = at(r, i + 1), c = at(r + 1, i), d = at(r + 1, i + 1);
      if (r > 0) out.triangles.push_back({a, b, c});
      if (r < rings - 1) out.triangles.push_back({b, d, c});
    }
  }
}

// The two part axes that lie most across a face with this normal.
glm::vec2 stripeCoordinates(const glm::vec3& p, const glm::vec3& normal) {
  const glm::vec3 n = glm::abs(normal);
  if (n.y >= n.x && n.y >= n.z) return {p.x, p.z};
  if (n.x >= n.z) return {p.z, p.y};
  return {p.x, p.y};
}

void unitPlane(Shape& out) {
  const int a = out.corner({-0.5f, 0, -0.5f}), b = out.corner({0.5f, 0, -0.5f});
  const int c = out.corner({0.5f, 0, 0.5f}), d = out.corner({-0.5f, 0, 0.5f});
  out.triangles.push_back({a, c, b});
  out.triangles.push_back({a, d, c});
}

}  // namespace

int MeshBuilder::segmentsFor(float across) {
  if (across <= 0) return ROUND_SEGMENTS;
  // n sides stray from the round outline by r (1 - cos(pi / n)), about r (pi / n)^2 / 2:
  // kept under the allowance, n grows with the root of the radius.
  const float sides = glm::pi<float>() * std::sqrt(across / (4.0f * OUTLINE_PIXELS));
  // Even, so that a quarter turn still lands on a corner where it can.
  const int even = 2 * static_cast<int>(std::ceil(sides / 2.0f));
  return std::clamp(even, MIN_SEGMENTS, ROUND_SEGMENTS);
}

MeshData MeshBuilder::build(const std::vector<MeshPart>& parts, float pixelsPerUnit) {
  MeshData out;
  for (const MeshPart& p : parts) addPart(p, pixelsPerUnit, out);
  if (!out.vertices.empty()) {
    out.boundsMin = out.boundsMax = out.vertices.front().position;
    for (const MeshVertex& v : out.vertices) {
      out.boundsMin = glm::min(out.boundsMin, v.position);
      out.boundsMax = glm::max(out.boundsMax, v.position);
    }
  }
  return out;
}

void MeshBuilder::addPart(const MeshPart& part, float pixelsPerUnit, MeshData& out) {
  Shape shape;
  bool flat = false;
  const glm::vec3 extent = glm::abs(part.size);
  const int sides = pixelsPerUnit > 0 ? segmentsFor(pixelsPerUnit * std::max(extent.x, extent.z))
                                      : ROUND_SEGMENTS;
  if (part.shape == "cylinder") {
    unitCylinder(shape, 0.5f, sides);
  } else if (part.shape == "cone") {
    unitCylinder(shape, 0.0f, sides);
  } else if (part.shape == "sphere") {
    // Rings follow the height as sides follow the width, for facets about as tall as wide.
    const int around = pixelsPerUnit > 0
                           ? segmentsFor(pixelsPerUnit * std::max({extent.x, extent.y, extent.z}))
                           : ROUND_SEGMENTS;
    // A ball shows its facets more than a post does: it keeps at least MIN_SPHERE_SEGMENTS.
    const int ball = std::max(around, MIN_SPHERE_SEGMENTS);
    unitSphere(shape, ball, ball * SPHERE_RINGS / ROUND_SEGMENTS);
  } else if (part.shape == "plane") {
    unitPlane(shape);
    flat = true;
  } else {
    unitBox(shape);
  }

  const glm::quat turn(glm::radians(part.rotation));
  const glm::u8vec4 color(glm::clamp(part.color, 0.0f, 1.0f) * 255.0f + 0.5f);
  const float striped = part.striped ? 1.0f : 0.0f;
  // A size below zero on one axis (or three) turns the part inside out.
  const bool mirrored = part.size.x * part.size.y * part.size.z < 0;
  auto emit = [&](const std::array<int, 3>& t) {
    glm::vec3 scaled[3];
    for (std::size_t i = 0; i < 3; ++i)
      scaled[i] = shape.corners[static_cast<std::size_t>(t[i])] * part.size;
    const glm::vec3 normal =
        glm::normalize(glm::cross(scaled[1] - scaled[0], scaled[2] - scaled[0]));
    const glm::vec3 worldNormal = turn * normal;
    for (const glm::vec3& corner : scaled) {
      out.indices.push_back(static_cast<std::uint32_t>(out.vertices.size()));
      out.vertices.push_back({part.offset + turn * corner, worldNormal, color,
                              stripeCoordinates(corner, normal), striped});
    }
  };
  for (auto t : shape.triangles) {
    auto at = [&](int i) {
      return shape.corners[static_cast<std::size_t>(t[static_cast<std::size_t>(i)])];
    };
    const glm::vec3 a = at(0) * part.size, b = at(1) * part.size, c = at(2) * part.size;
    const glm::vec3 normal = glm::cross(b - a, c - a);
    if (glm::dot(normal, normal) < 1e-12f) continue;  // a zero size collapses the face
    // Wound so that the cross of its first two edges points out of the unit shape (every
    // closed one is convex about its centre), whatever its size: the top and bottom of a
    // flattened box still face apart, and the faces turned away can be culled. The face's
    // normal is that cross, so it faces out too.
    const glm::vec3 unitNormal = glm::cross(at(1) - at(0), at(2) - at(0));
    if ((glm::dot(unitNormal, at(0) + at(1) + at(2)) < 0) != mirrored) std::swap(t[1], t[2]);
    emit(t);
    // A plane is seen from both sides: its other side is a second, oppositely wound face.
    if (flat) emit({t[0], t[2], t[1]});
  }
}

}  // namespace engine::gl
