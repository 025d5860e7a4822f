#include "platform/assets/SceneLoader.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/assets/AssetStore.h"
#include "platform/log/Log.h"
#include "platform/reflect/LoadContext.h"
#include "platform/scene/Component.h"
#include "platform/scene/World.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;
constexpr int MAX_TEMPLATE_DEPTH = 16;  // deeper nesting can only be a template cycle

class TreeBuilder {
 public:
  explicit TreeBuilder(std::string file) { ctx_.file = std::move(file); }

  GameObject* build(const Json& node, GameObject* parent, int depth = 0) {
    if (!node.is_object()) {
      ctx_.error("an object must be a JSON object, got " + node.dump());
      return nullptr;
    }
    if (node.contains("template")) return buildInstance(node, parent, depth);
    return buildPlain(node, parent, depth, false);
  }

  void finish(const std::vector<GameObject*>& roots) {
    ctx_.resolveReferences();
    for (GameObject* r : roots) {
      if (r) World::get().bringToLife(r);
    }
  }

 private:
  /// templateRoot: the node is the root of a template file (a template that is itself an
  /// instance of another), so its own references are relative to the object it builds.
  GameObject* buildInstance(const Json& node, GameObject* parent, int depth,
                            bool templateRoot = false) {
    const Json& pathJson = node["template"];
    if (!pathJson.is_string()) {
      ctx_.error("template must be an asset path");
      return nullptr;
    }
    std::string path = pathJson.get<std::string>();
    if (depth >= MAX_TEMPLATE_DEPTH) {
      ctx_.error("templates nest too deep (a cycle?) at " + path);
      return nullptr;
    }
    auto tpl = AssetStore::json(path);
    if (!tpl) {
      ctx_.error("missing template " + path);
      return nullptr;
    }
    std::string outerFile = ctx_.file;
    GameObject* outerScope = ctx_.scope;
    ctx_.file = path;
    GameObject* root = tpl->contains("template") ? buildInstance(*tpl, parent, depth + 1, true)
                                                 : buildPlain(*tpl, parent, depth + 1, true);
    ctx_.file = outerFile;
    ctx_.scope = outerScope;
    if (!root) return nullptr;
    if (templateRoot) ctx_.scope = root;

    if (node.contains("name") && node["name"].is_string()) root->name = node["name"];
    ctx_.objectPath = root->path();
    applyProperties(*root, node);
    if (node.contains("fields")) applyFieldOverrides(*root, node["fields"]);
    if (node.contains("overrides")) {
      const Json& overrides = node["overrides"];
      for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        GameObject* target = root->find(it.key());
        if (!target) {
          ctx_.error("override of a missing child " + it.key());
          continue;
        }
        ctx_.objectPath = target->path();
        applyProperties(*target, it.value());
        if (it.value().contains("fields")) applyFieldOverrides(*target, it.value()["fields"]);
      }
    }
    addComponentsAndChildren(*root, node, depth);
    return root;
  }

  GameObject* buildPlain(const Json& node, GameObject* parent, int depth, bool templateRoot) {
    if (!node.is_object()) {
      ctx_.error("an object must be a JSON object");
      return nullptr;
    }
    std::string name = node.contains("name") && node["name"].is_string()
                           ? node["name"].get<std::string>()
                           : std::string("GameObject");
    GameObject* o = World::get().createDormantObject(name, parent);
    if (templateRoot) ctx_.scope = o;
    ctx_.objectPath = o->path();
    applyProperties(*o, node);
    addComponentsAndChildren(*o, node, depth);
    return o;
  }

  void addComponentsAndChildren(GameObject& o, const Json& node, int depth) {
    if (node.contains("components")) {
      const Json& comps = node["components"];
      if (!comps.is_array())
        ctx_.error("components must be a list");
      else
        for (const Json& c : comps) {
          ctx_.objectPath = o.path();
          addComponent(o, c);
        }
    }
    if (node.contains("children")) {
      const Json& kids = node["children"];
      if (!kids.is_array())
        ctx_.error("children must be a list");
      else
        for (const Json& k : kids) build(k, &o, depth);
    }
  }

  void applyProperties(GameObject& o, const Json& node) {
    if (auto it = node.find("tag"); it != node.end()) {
      if (it->is_string())
        o.tag = it->get<std::string>();
      else
        ctx_.error("tag must be a text");
    }
    if (auto it = node.find("active"); it != node.end()) {
      if (it->is_boolean())
        o.setActive(it->get<bool>());
      else
        ctx_.error("active must be a boolean");
    }
    readVec3(node, "position", o.localPosition);
    glm::vec3 euler(0.0f);
    if (readVec3(node, "rotation", euler)) o.localRotation = glm::quat(glm::radians(euler));
    readVec3(node, "scale", o.localScale);
  }

  bool readVec3(const Json& node, const char* key, glm::vec3& out) {
    auto it = node.find(key);
    if (it == node.end()) return false;
    if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
        !(*it)[2].is_number()) {
      ctx_.error(std::string(key) + " must be three numbers");
      return false;
    }
    out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
    return true;
  }

  void addComponent(GameObject& o, const Json& c) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      ctx_.error("a component needs a \"type\"");
      return;
    }
    std::string typeName = c["type"];
    const TypeInfo* type = TypeRegistry::find(typeName);
    if (!type || !type->create) {
      ctx_.error("unknown component " + typeName);
      return;
    }
    Component* comp = o.addComponent(*type);
    if (auto it = c.find("enabled"); it != c.end() && it->is_boolean()) {
      comp->setEnabled(it->get<bool>());
    }
    loadFields(*comp, c);
  }

  void applyFieldOverrides(GameObject& o, const Json& byType) {
    if (!byType.is_object()) {
      ctx_.error("fields must map component types to their fields");
      return;
    }
    for (auto it = byType.begin(); it != byType.end(); ++it) {
      const TypeInfo* type = TypeRegistry::find(it.key());
      Component* comp = type ? o.getComponent(*type) : nullptr;
      if (!comp) {
        ctx_.error("no component " + it.key() + " to override");
        continue;
      }
      if (auto en = it.value().find("enabled"); en != it.value().end() && en->is_boolean()) {
        comp->setEnabled(en->get<bool>());
      }
      loadFields(*comp, it.value());
    }
  }

  void loadFields(Component& comp, const Json& fields) {
    for (auto it = fields.begin(); it != fields.end(); ++it) {
      if (it.key() == "type" || it.key() == "enabled") continue;
      const FieldInfo* f = comp.type().field(it.key());
      if (!f || !f->load) {
        ctx_.error("unknown field " + it.key() + " of " + comp.type().name);
        continue;
      }
      f->load(comp, it.value(), ctx_);
    }
  }

  LoadContext ctx_;
};

}  // namespace

bool SceneLoader::loadScene(const std::string& name) {
  std::string file = "Scenes/" + name;
  auto doc = AssetStore::json(file);
  if (!doc) {
    Log::error("cannot load scene " + name);
    return false;
  }
  TreeBuilder builder(file);
  std::vector<GameObject*> roots;
  if (!doc->contains("objects") || !(*doc)["objects"].is_array()) {
    Log::error(file + ": a scene needs an \"objects\" list");
    return false;
  }
  for (const Json& node : (*doc)["objects"]) roots.push_back(builder.build(node, nullptr));
  builder.finish(roots);
  return true;
}

GameObject* SceneLoader::instantiate(std::string_view templatePath, GameObject* parent) {
  TreeBuilder builder{std::string(templatePath)};
  GameObject* root = builder.build(Json{{"template", std::string(templatePath)}}, parent);
  builder.finish({root});
  return root;
}

}  // namespace engine
