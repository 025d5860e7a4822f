#pragma once
// Builds object trees from scene and template data.
//
// A node: {"name", "tag", "active", "position":[x,y,z], "rotation":[x,y,z] (degrees),
//          "scale":[x,y,z], "components":[{"type":"士兵", "生命值":80, ...}], "children":[...]}
// An instance of a template: {"template":"Prefab/步兵1", and any of name, tag, active,
//          position, rotation, scale; "fields":{"士兵":{"生命值":80}} for the root's
//          components; "overrides":{"模型/马":{"active":false, "fields":{...}}} for
//          descendants; "components":[...] and "children":[...] added to the root}
// A scene file: {"objects":[node, ...]}. A template file: one node.
// References are object paths: inside a template relative to its root ("" is the root),
// in a scene from a scene root.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

class SceneLoader {
 public:
  /// Builds the scene "Scenes/<name>"; false (with an error logged) when it is missing.
  static bool loadScene(const std::string& name);
  /// A live copy of the template at that asset path; null when it cannot be loaded.
  static GameObject* instantiate(std::string_view templatePath, GameObject* parent = nullptr);
};

}  // namespace engine
