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
// in a scene from a scene root (the scene's own roots first, then surviving ones). A field
// given again by an override replaces the template's value whole, null included.
//
// Bad data costs only what it touches, with an error naming the file and the object: an
// unknown component or field, a malformed value, a template that includes itself (found
// by its chain of template paths), and a load past MAX_OBJECTS_PER_LOAD objects.
#include <string>
#include <string_view>

namespace engine {

class GameObject;

class SceneLoader {
 public:
  /// Objects one scene load or one copy may make; a larger tree is runaway data.
  static constexpr int MAX_OBJECTS_PER_LOAD = 20000;

  /// A live copy of the template at that asset path; null when it cannot be loaded.
  static GameObject* instantiate(std::string_view templatePath, GameObject* parent = nullptr);
};

}  // namespace engine
