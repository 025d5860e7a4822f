// The renderer's primitives: each fills the box its part asks for, every face is lit from
// outside, and turns, colours and stripes carry through to the vertices.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/render/gl/MeshBuilder.h"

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

}  // namespace

TEST(MeshBuilder, SolidsFillTheirBoxAndFaceOutward) {
  const glm::vec3 size(2, 1, 3), offset(1, 2, -3);
  for (const char* shape : {"box", "cylinder", "cone", "sphere"}) {
    SCOPED_TRACE(shape);
    MeshData mesh = MeshBuilder::build({part(shape, size, offset)});
    ASSERT_FALSE(mesh.vertices.empty());
    ASSERT_EQ(mesh.vertices.size() % 3, 0u);
    EXPECT_TRUE(near(mesh.boundsMin, offset - size * 0.5f, 1e-3f))
        << "reaches the box's low corner";
    EXPECT_TRUE(near(mesh.boundsMax, offset + size * 0.5f, 1e-3f))
        << "reaches the box's high corner";
    for (std::size_t i = 0; i < mesh.vertices.size(); i += 3) {
      glm::vec3 a = mesh.vertices[i].position, b = mesh.vertices[i + 1].position,
                c = mesh.vertices[i + 2].position;
      glm::vec3 n = mesh.vertices[i].normal;
      // Flat shading: one normal per face, across the face, pointing away from the centre.
      EXPECT_TRUE(near(n, mesh.vertices[i + 1].normal) && near(n, mesh.vertices[i + 2].normal));
      // abs lets either winding through; the next check settles which way the normal points. A
      // triangle without area fails here, as its cross product cannot be normalised.
      EXPECT_NEAR(std::abs(glm::dot(glm::normalize(glm::cross(b - a, c - a)), n)), 1.0f, 1e-4f);
      EXPECT_GT(glm::dot(n, (a + b + c) / 3.0f - offset), 0.0f) << "face " << i / 3;
    }
  }
}

TEST(MeshBuilder, PlaneLiesFlatFacingUp) {
  MeshData mesh = MeshBuilder::build({part("plane", {4, 7, 2}, {0, 0.5f, 0})});
  ASSERT_EQ(mesh.vertices.size(), 6u);
  float area = 0;
  for (std::size_t i = 0; i < 6; i += 3) {
    const auto& v = mesh.vertices;
    // The cross product's length is twice the triangle's area. The sum is 4 x 2 = 8, so the size's
    // y of 7 plays no part.
    area += glm::length(
                glm::cross(v[i + 1].position - v[i].position, v[i + 2].position - v[i].position)) /
            2;
  }
  EXPECT_FLOAT_EQ(area, 8.0f);
  for (const auto& v : mesh.vertices) {
    EXPECT_FLOAT_EQ(v.position.y, 0.5f);
    EXPECT_TRUE(near(v.normal, {0, 1, 0}));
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
  // The turned beam sets x -0.5, y 1.5 and both z bounds; the post sets y -1 and x 5 + 0.5.
  EXPECT_TRUE(near(mesh.boundsMax, {5.5f, 1.5f, 2.0f}, 1e-3f));
  // Six faces of two triangles make 36 vertices, and parts are laid down in list order, so the
  // post starts at index 36.
  std::size_t beamVertices = 36;
  ASSERT_GT(mesh.vertices.size(), beamVertices);
  // 0.5 x 255 is 127.5, which must round up to 128 and not be cut to 127.
  EXPECT_EQ(mesh.vertices[0].color, glm::u8vec4(255, 128, 0, 255));
  EXPECT_EQ(mesh.vertices[0].striped, 1.0f);
  EXPECT_EQ(mesh.vertices[beamVertices].striped, 0.0f);
}

TEST(MeshBuilder, ZeroSizedPartsLeaveNothingToDraw) {
  EXPECT_TRUE(
      MeshBuilder::build({part("box", {0, 0, 0}), part("cylinder", {0, 2, 0})}).vertices.empty());
  EXPECT_TRUE(MeshBuilder::build({}).vertices.empty());
}
