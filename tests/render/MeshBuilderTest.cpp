// The renderer's primitives: each fills the box its part asks for as a closed surface of
// triangles with vertices of their own carrying the face's outward normal, and turns, colours
// and stripes carry through to the vertices.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/epsilon.hpp>
#include <map>

#include "platform/render/gl/MeshBuilder.h"
#include "platform/render/gl/MeshDetail.h"

using engine::MeshPart;
using engine::gl::MeshBuilder;
using engine::gl::MeshData;

namespace {

// Builds meshes from hand-made parts and checks the vertex list, in which each three vertices form
// one triangle. The tests make their parts with this helper, pass them to MeshBuilder::build and
// compare bounds, normals and colours with values worked out from size, offset as the centre, and
// rotation in degrees.
MeshPart part(const std::string& shape, glm::vec3 size, glm::vec3 offset = glm::vec3(0),
              glm::vec3 rotation = glm::vec3(0)) {
  MeshPart p;
  p.shape = shape;
  p.size = size;
  p.offset = offset;
  p.rotation = rotation;
  return p;
}

// Holds only if all three components differ by less than eps, so one stray axis is enough to fail.
bool near(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
  return glm::all(glm::epsilonEqual(a, b, eps));
}

glm::vec3 corner(const MeshData& mesh, std::size_t index) {
  return mesh.vertices[mesh.indices[index]].position;
}

/// Twice the area of every triangle, summed.
float doubleArea(const MeshData& mesh) {
  float sum = 0;
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    sum += glm::length(
        glm::cross(corner(mesh, i + 1) - corner(mesh, i), corner(mesh, i + 2) - corner(mesh, i)));
  }
  return sum;
}

/// A corner's place to a tenth of a millimetre, so that the corners faces share compare equal.
std::array<long, 3> place(glm::vec3 p) {
  return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

}  // namespace

TEST(MeshBuilder, SolidsAreClosedSurfacesOfOutwardFacets) {
  const glm::vec3 offset(1, 2, -3);
  struct Case {
    const char* shape;
    std::size_t triangles;
  };
  const int n = MeshBuilder::ROUND_SEGMENTS, rings = MeshBuilder::SPHERE_RINGS;
  const auto sides = static_cast<std::size_t>(n);
  const Case cases[] = {
      {"box", 12},
      {"cylinder", 4 * sides},
      {"cone", 2 * sides},
      {"sphere", static_cast<std::size_t>(2 * (rings - 1) * n)},
  };
  // A size below zero mirrors the part, which must still face out.
  for (const glm::vec3 size : {glm::vec3(2, 1, 3), glm::vec3(-2, 1, 3)})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.shape) + (size.x < 0 ? " mirrored" : ""));
      MeshData mesh = MeshBuilder::build({part(c.shape, size, offset)});
      // Three vertices of its own per triangle, drawn in order.
      ASSERT_EQ(mesh.vertices.size(), 3 * c.triangles);
      ASSERT_EQ(mesh.indices.size(), 3 * c.triangles);
      for (std::size_t i = 0; i < mesh.indices.size(); ++i) ASSERT_EQ(mesh.indices[i], i);
      const glm::vec3 extent = glm::abs(size);
      EXPECT_TRUE(near(mesh.boundsMin, offset - extent * 0.5f, 1e-3f))
          << "reaches the box's low corner";
      EXPECT_TRUE(near(mesh.boundsMax, offset + extent * 0.5f, 1e-3f))
          << "reaches the box's high corner";
      // Closed: every edge (by where its ends lie) is crossed by exactly two triangles, once
      // each way round, so no crack lets the sky through between facets.
      std::map<std::pair<std::array<long, 3>, std::array<long, 3>>, int> edges;
      for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const glm::vec3 p = corner(mesh, i), q = corner(mesh, i + 1), r = corner(mesh, i + 2);
        const glm::vec3 across = glm::cross(q - p, r - p);
        ASSERT_GT(glm::length(across), 1e-6f) << "triangle " << i / 3;
        // Wound with its front outside, so that the faces turned away can be culled.
        EXPECT_GT(glm::dot(across, (p + q + r) / 3.0f - offset), 0.0f)
            << "triangle " << i / 3 << " faces in";
        // Each of its vertices carries its facet's outward unit normal, for the light.
        for (std::size_t k = 0; k < 3; ++k) {
          EXPECT_TRUE(near(mesh.vertices[mesh.indices[i + k]].normal, glm::normalize(across)))
              << "triangle " << i / 3 << " vertex " << k;
        }
        for (std::size_t e = 0; e < 3; ++e) {
          ++edges[{place(corner(mesh, i + e)), place(corner(mesh, i + (e + 1) % 3))}];
        }
      }
      for (const auto& [edge, count] : edges) {
        EXPECT_EQ(count, 1) << "an edge walked twice the same way";
        EXPECT_EQ(edges.count({edge.second, edge.first}), 1u) << "an edge with one side open";
      }
    }
}

TEST(MeshBuilder, PlaneLiesFlatSeenFromBothSides) {
  MeshData mesh = MeshBuilder::build({part("plane", {4, 7, 2}, {0, 0.5f, 0})});
  // Its two triangles, once wound each way.
  ASSERT_EQ(mesh.vertices.size(), 12u);
  ASSERT_EQ(mesh.indices.size(), 12u);
  EXPECT_FLOAT_EQ(doubleArea(mesh) / 4, 8.0f);
  float up = 0;
  for (std::size_t i = 0; i < 12; i += 3) {
    up +=
        glm::cross(corner(mesh, i + 1) - corner(mesh, i), corner(mesh, i + 2) - corner(mesh, i)).y;
  }
  EXPECT_NEAR(up, 0.0f, 1e-4f) << "as much of it faces up as down";
  for (const auto& v : mesh.vertices) {
    EXPECT_FLOAT_EQ(v.position.y, 0.5f);
    EXPECT_FLOAT_EQ(std::abs(v.normal.y), 1.0f);
    EXPECT_TRUE(near({v.stripeUv.x, 0.5f, v.stripeUv.y}, v.position))
        << "its stripes run over x and z";
  }
}

TEST(MeshBuilder, TurnsPartsAboutTheirCentreAndKeepsTheirLook) {
  MeshPart beam = part("box", {4, 1, 1}, {0, 1, 0}, {0, 90, 0});
  beam.color = {1.0f, 0.5f, 0.0f, 1.0f};
  beam.striped = true;
  MeshPart post = part("cylinder", {1, 2, 1}, {5, 0, 0});
  MeshData mesh = MeshBuilder::build({beam, post});
  // Turned a quarter about y, the long side lies along z; the post stays where it is.
  EXPECT_TRUE(near(mesh.boundsMin, {-0.5f, -1.0f, -2.0f}, 1e-3f));
  EXPECT_TRUE(near(mesh.boundsMax, {5.5f, 1.5f, 2.0f}, 1e-3f));
  const std::size_t beamVertices = 36;
  ASSERT_GT(mesh.vertices.size(), beamVertices);
  EXPECT_EQ(mesh.vertices[0].color, glm::u8vec4(255, 128, 0, 255));
  EXPECT_EQ(mesh.vertices[0].striped, 1.0f);
  EXPECT_EQ(mesh.vertices[beamVertices].striped, 0.0f);
  int ends = 0, tops = 0;
  for (std::size_t i = 0; i < beamVertices; ++i) {
    const auto& v = mesh.vertices[i];
    // The normals turn with the part: the long side's ends now face along z.
    if (std::abs(v.normal.z) > 0.99f) {
      ++ends;
      EXPECT_NEAR(std::abs(v.position.z), 2.0f, 1e-5f);
    }
    // The stripes keep to the part's own frame: on the top, the beam's long axis is still
    // the first stripe coordinate though it lies along z.
    if (v.normal.y > 0.99f) {
      ++tops;
      EXPECT_NEAR(std::abs(v.stripeUv.x), 2.0f, 1e-5f);
      EXPECT_NEAR(std::abs(v.position.z), 2.0f, 1e-5f);
      EXPECT_NEAR(std::abs(v.stripeUv.y), 0.5f, 1e-5f);
    }
  }
  EXPECT_EQ(ends, 12);
  EXPECT_EQ(tops, 6);
}

TEST(MeshBuilder, RoundPartsDrawnSmallTakeFewerSides) {
  // Pixels across on screen, and the sides that keep the outline within a pixel.
  const std::pair<float, int> sides[] = {{0, 16}, {2, 6}, {20, 8}, {30, 10}, {200, 16}};
  for (const auto& [across, expected] : sides) {
    EXPECT_EQ(MeshBuilder::segmentsFor(across), expected) << across << " pixels across";
  }
  const MeshPart head = part("sphere", {0.4f, 0.4f, 0.4f}, {0, 1.6f, 0});
  const MeshData full = MeshBuilder::build({head});
  // Forty pixels to a unit: the head is 16 pixels across.
  const MeshData small = MeshBuilder::build({head}, 40.0f);
  EXPECT_LT(small.indices.size(), full.indices.size() / 2);
  // Its corners lie on the same round surface, so within the full mesh's box (which the
  // cache keeps for every level, for culling and shadows).
  EXPECT_TRUE(glm::all(glm::greaterThanEqual(small.boundsMin, full.boundsMin - 1e-5f)));
  EXPECT_TRUE(glm::all(glm::lessThanEqual(small.boundsMax, full.boundsMax + 1e-5f)));
  // A box has nothing to spare.
  EXPECT_EQ(MeshBuilder::build({part("box", {1, 1, 1})}, 1.0f).indices.size(), 36u);
}

TEST(MeshDetail, ChangesLevelOnlyWellPastABound) {
  namespace level = engine::gl::detail_level;
  const float bound = level::bound(2);
  EXPECT_EQ(level::levelAt(1e6f), 0);
  EXPECT_EQ(level::levelAt(bound * 1.01f), 1);
  EXPECT_EQ(level::levelAt(bound * 0.99f), 2);
  EXPECT_EQ(level::levelAt(0.0f), level::LEVELS - 1);
  // Just past the bound either way, an object keeps the level it had; well past, it moves.
  EXPECT_EQ(level::next(1, bound * 0.95f), 1);
  EXPECT_EQ(level::next(2, bound * 1.05f), 2);
  EXPECT_EQ(level::next(1, bound * 0.8f), 2);
  EXPECT_EQ(level::next(2, bound * 1.2f), 1);
  // Seen first (level 0) far away, it goes straight to the level it needs.
  EXPECT_EQ(level::next(0, bound * 0.1f), level::levelAt(bound * 0.1f));
  // Meshes of a level are built for the largest an object of that level shows.
  EXPECT_GT(level::meshPixels(2), bound * (1.0f + level::HYSTERESIS) * 0.999f);
  EXPECT_EQ(level::meshPixels(0), 0.0f);
}

TEST(MeshBuilder, ZeroSizedPartsLeaveNothingToDraw) {
  EXPECT_TRUE(
      MeshBuilder::build({part("box", {0, 0, 0}), part("cylinder", {0, 2, 0})}).vertices.empty());
  EXPECT_TRUE(MeshBuilder::build({}).vertices.empty());
  // A flattened box keeps only its two faces with area, facing apart.
  MeshData flat = MeshBuilder::build({part("box", {2, 0, 2})});
  ASSERT_EQ(flat.indices.size(), 12u);
  EXPECT_EQ(flat.vertices.front().normal.y, -flat.vertices.back().normal.y);
  EXPECT_FLOAT_EQ(doubleArea(flat) / 2, 8.0f);
}
