#pragma once
// What an object looks like: a list of primitives (box, cylinder, cone, sphere, plane),
// each with its colour and placement in the object's local space, drawn flat-shaded
// whenever the object is active in the hierarchy. The material's texture offset scrolls
// the procedural stripe pattern of primitives that ask for one.
//   {"type":"MeshRenderer", "parts":[{"shape":"box","color":[0.8,0.2,0.2,1],
//     "offset":[0,0.5,0],"size":[1,1,1],"rotation":[0,45,0]}], "castShadow":true}
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/reflect/Reflect.h"

namespace engine {

struct MeshPart {
  std::string shape = "box";  ///< box, cylinder, cone, sphere, plane
  glm::vec4 color{1.0f};
  glm::vec3 offset{0.0f};
  glm::vec3 size{1.0f};
  glm::vec3 rotation{0.0f};  ///< degrees
  bool striped = false;      ///< shows the material's scrolling stripes
};

struct Material {
  glm::vec2 textureOffset{0.0f};
  glm::vec2 textureScale{1.0f};
};

class MeshRenderer : public Component {
  ENGINE_COMPONENT(MeshRenderer)
 public:
  std::vector<MeshPart> parts;
  Material material;
  bool castShadow = true;
  /// Bumped whenever parts change, so the renderer rebuilds its cached mesh.
  int revision = 0;
};

template <>
struct FieldCodec<MeshPart> {
  static void load(MeshPart& p, const Json& j, LoadContext& ctx);
  static Json dump(const MeshPart& p);
};
template <>
struct FieldCodec<Material> {
  static void load(Material& m, const Json& j, LoadContext& ctx);
  static Json dump(const Material& m);
};

}  // namespace engine
