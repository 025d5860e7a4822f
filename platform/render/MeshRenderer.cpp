/*
 * Converts mesh parts and materials between scene JSON and the structs the renderer draws from.
 * Loading writes only the keys that are present, so whatever is left out keeps the value the
 * struct already held. Problems go to the LoadContext and do not stop the load. The dumps write
 * every key the loaders read, defaults included.
 */
#include "platform/render/MeshRenderer.h"

namespace engine {

ENGINE_REGISTER(MeshRenderer, Component) {
  ENGINE_FIELDS(t, parts, material, castShadow);
}

// An unknown key is reported without ending the loop, so one load names them all.
void FieldCodec<MeshPart>::load(MeshPart& p, const Json& j, LoadContext& ctx) {
  if (!j.is_object()) {
    ctx.error("a mesh part is an object");
    return;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    if (k == "shape")
      FieldCodec<std::string>::load(p.shape, *it, ctx);
    else if (k == "color")
      FieldCodec<glm::vec4>::load(p.color, *it, ctx);
    else if (k == "offset")
      FieldCodec<glm::vec3>::load(p.offset, *it, ctx);
    else if (k == "size")
      FieldCodec<glm::vec3>::load(p.size, *it, ctx);
    else if (k == "rotation")
      FieldCodec<glm::vec3>::load(p.rotation, *it, ctx);
    else if (k == "striped")
      FieldCodec<bool>::load(p.striped, *it, ctx);
    else
      ctx.error("unknown mesh part key " + k);
  }
  // Checked after the loop, so key order does not matter and a part without a shape key passes
  // with its default box. A bad name becomes box after the error, which leaves the part drawable.
  static const char* const SHAPES[] = {"box", "cylinder", "cone", "sphere", "plane"};
  if (std::find(std::begin(SHAPES), std::end(SHAPES), p.shape) == std::end(SHAPES)) {
    ctx.error("unknown shape " + p.shape);
    p.shape = "box";
  }
}

Json FieldCodec<MeshPart>::dump(const MeshPart& p) {
  return {{"shape", p.shape},
          {"color", FieldCodec<glm::vec4>::dump(p.color)},
          {"offset", FieldCodec<glm::vec3>::dump(p.offset)},
          {"size", FieldCodec<glm::vec3>::dump(p.size)},
          {"rotation", FieldCodec<glm::vec3>::dump(p.rotation)},
          {"striped", p.striped}};
}

// Unlike a mesh part, a material ignores keys it does not know.
void FieldCodec<Material>::load(Material& m, const Json& j, LoadContext& ctx) {
  if (!j.is_object()) {
    ctx.error("a material is an object");
    return;
  }
  if (j.contains("textureOffset"))
    FieldCodec<glm::vec2>::load(m.textureOffset, j["textureOffset"], ctx);
  if (j.contains("textureScale"))
    FieldCodec<glm::vec2>::load(m.textureScale, j["textureScale"], ctx);
}

Json FieldCodec<Material>::dump(const Material& m) {
  return {{"textureOffset", FieldCodec<glm::vec2>::dump(m.textureOffset)},
          {"textureScale", FieldCodec<glm::vec2>::dump(m.textureScale)}};
}

}  // namespace engine
