// [SECTION] index: Building a tree · Templates and plain objects · Transforms · Components and
//   their fields · Scene files
#include "platform/assets/SceneLoader.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/assets/AssetStore.h"
#include "platform/log/Log.h"
#include "platform/reflect/JsonExcerpt.h"
#include "platform/reflect/LoadContext.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameMath.h"
#include "platform/scene/World.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Levels a load may nest objects, counting children and the templates they are copies of.
// The shipped scenes nest four; building (and later walking) the tree recurses a few frames
// per level, so a deeper tree is cut here, with one error, rather than allowed to run the
// stack out. Generated chains of a few hundred levels still load whole.
constexpr int MAX_TREE_DEPTH = 512;

// The smallest scale a file may give an axis. Below it an object is as good as flat, and
// the inverse that places children by world position loses all precision.
constexpr double MIN_SCALE = 1e-6;

// [SECTION] Building a tree
class TreeBuilder {
 public:
  explicit TreeBuilder(std::string file) { ctx_.file = std::move(file); }

  GameObject* build(const Json& node, GameObject* parent) {
    // Until the object exists, errors name the place it would go.
    ctx_.setObject(parent);
    if (!node.is_object()) {
      ctx_.error("an object must be a JSON object, got " + jsonExcerpt(node));
      return nullptr;
    }
    Level level(*this);
    if (!level.allowed()) return nullptr;
    if (node.contains("template")) return buildInstance(node, parent);
    return buildPlain(node, parent, false);
  }

  /// Resolves references and runs the creation hooks. sceneRoots: the roots of a scene load,
  /// which scene paths look in first.
  void finish(const std::vector<GameObject*>& roots, bool sceneRoots) {
    if (sceneRoots) {
      for (GameObject* r : roots) {
        if (r) ctx_.sceneRoots.push_back(r);
      }
    }
    ctx_.resolveReferences();
    for (GameObject* r : roots) {
      if (r) World::get().bringToLife(r);
    }
  }

 private:
  // One level of nesting while it is alive; refused past MAX_TREE_DEPTH.
  class Level {
   public:
    explicit Level(TreeBuilder& b) : b_(b) { ++b_.depth_; }
    ~Level() { --b_.depth_; }
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;
    [[nodiscard]] bool allowed() const {
      if (b_.depth_ <= MAX_TREE_DEPTH) return true;
      if (!b_.tooDeepReported_) {
        b_.tooDeepReported_ = true;
        b_.ctx_.error("objects nest more than " + std::to_string(MAX_TREE_DEPTH) +
                      " levels deep, counting templates; the deeper ones are left out");
      }
      return false;
    }

   private:
    TreeBuilder& b_;
  };

  // [SECTION] Templates and plain objects
  /// templateRoot: the node is the root of a template file (a template that is itself an
  /// instance of another), so its own references are relative to the object it builds.
  GameObject* buildInstance(const Json& node, GameObject* parent, bool templateRoot = false) {
    const Json& pathJson = node["template"];
    if (!pathJson.is_string()) {
      ctx_.error("template must be an asset path");
      return nullptr;
    }
    std::string path = pathJson.get<std::string>();
    if (std::find(chain_.begin(), chain_.end(), path) != chain_.end()) {
      reportCycle(path);
      return nullptr;
    }
    if (!AssetStore::locate(path)) {
      ctx_.error("missing template " + path);
      return nullptr;
    }
    auto tpl = AssetStore::json(path);
    if (!tpl) return nullptr;  // malformed; the store said so
    std::string outerFile = ctx_.file;
    GameObject* outerScope = ctx_.scope;
    ctx_.file = path;
    chain_.push_back(path);
    GameObject* root = nullptr;
    if (!tpl->is_object() || !tpl->contains("template")) {
      root = buildPlain(*tpl, parent, true);
    } else if (Level level(*this); level.allowed()) {
      // A template that is a copy of another makes no object of its own, but nests a call.
      root = buildInstance(*tpl, parent, true);
    }
    chain_.pop_back();
    ctx_.file = outerFile;
    ctx_.scope = outerScope;
    if (!root) return nullptr;
    if (templateRoot) ctx_.scope = root;

    if (node.contains("name") && node["name"].is_string()) root->name = node["name"];
    ctx_.setObject(root);
    applyProperties(*root, node);
    if (node.contains("fields")) applyFieldOverrides(*root, node["fields"]);
    if (node.contains("overrides")) {
      const Json& overrides = node["overrides"];
      if (!overrides.is_object()) {
        ctx_.error("overrides must map child paths to their changes");
      } else {
        for (auto it = overrides.begin(); it != overrides.end(); ++it) {
          GameObject* target = root->find(it.key());
          if (!target) {
            ctx_.error("override of a missing child " + it.key());
            continue;
          }
          ctx_.setObject(target);
          if (!it.value().is_object()) {
            ctx_.error("an override must be an object");
            continue;
          }
          applyProperties(*target, it.value());
          if (it.value().contains("fields")) applyFieldOverrides(*target, it.value()["fields"]);
        }
      }
    }
    addComponentsAndChildren(*root, node);
    return root;
  }

  void reportCycle(const std::string& path) {
    std::string cycle;
    auto from = std::find(chain_.begin(), chain_.end(), path);
    for (auto it = from; it != chain_.end(); ++it) cycle += *it + " -> ";
    cycle += path;
    // Every copy along the cycle meets it again; one line says it.
    if (cyclesReported_.insert(cycle).second) ctx_.error("template cycle: " + cycle);
  }

  GameObject* buildPlain(const Json& node, GameObject* parent, bool templateRoot) {
    if (!node.is_object()) {
      ctx_.error("an object must be a JSON object");
      return nullptr;
    }
    if (made_ >= SceneLoader::MAX_OBJECTS_PER_LOAD) {
      if (!overLimit_) {
        overLimit_ = true;
        ctx_.error("a load makes no more than " +
                   std::to_string(SceneLoader::MAX_OBJECTS_PER_LOAD) +
                   " objects; the rest is left out");
      }
      return nullptr;
    }
    ++made_;
    std::string name = node.contains("name") && node["name"].is_string()
                           ? node["name"].get<std::string>()
                           : std::string("GameObject");
    GameObject* o = World::get().createDormantObject(name, parent);
    if (templateRoot) ctx_.scope = o;
    ctx_.setObject(o);
    applyProperties(*o, node);
    addComponentsAndChildren(*o, node);
    return o;
  }

  void addComponentsAndChildren(GameObject& o, const Json& node) {
    if (node.contains("components")) {
      const Json& comps = node["components"];
      if (!comps.is_array())
        ctx_.error("components must be a list");
      else
        for (const Json& c : comps) {
          ctx_.setObject(&o);
          addComponent(o, c);
        }
    }
    if (node.contains("children")) {
      const Json& kids = node["children"];
      if (!kids.is_array())
        ctx_.error("children must be a list");
      else
        for (const Json& k : kids) build(k, &o);
    }
  }

  // [SECTION] Transforms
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
    glm::vec3 read = o.localPosition();
    if (readVec3(node, "position", read)) o.setLocalPosition(read);
    glm::vec3 euler(0.0f);
    if (readVec3(node, "rotation", euler)) o.setLocalRotation(math::fromEuler(glm::radians(euler)));
    read = o.localScale();
    if (readVec3(node, "scale", read, true)) o.setLocalScale(read);
  }

  /// Three numbers a float holds; for a scale, none of them near 0. Anything else keeps the
  /// object's value, with one error.
  bool readVec3(const Json& node, const char* key, glm::vec3& out, bool scale = false) {
    auto it = node.find(key);
    if (it == node.end()) return false;
    if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
        !(*it)[2].is_number()) {
      ctx_.error(std::string(key) + " must be three numbers");
      return false;
    }
    double v[3];
    for (std::size_t i = 0; i < 3; ++i) {
      v[i] = (*it)[i].get<double>();
      // Past a float's range the value turns infinite, and a turn or a place of inf makes
      // the object's and its children's transforms NaN.
      bool inRange = std::isfinite(v[i]) && std::abs(v[i]) <= std::numeric_limits<float>::max();
      // A scale of 0 flattens the object's space, which then has no inverse: a child placed
      // or parented there by world position would take a NaN position. Hiding is done by
      // switching an object off.
      if (scale && inRange && std::abs(v[i]) < MIN_SCALE) {
        ctx_.error(std::string(key) + ": " + jsonExcerpt((*it)[i]) +
                   " is out of range (at least 1e-06 on each axis; an object is hidden by "
                   "switching it off)");
        return false;
      }
      if (!inRange) {
        ctx_.error(std::string(key) + ": " + jsonExcerpt((*it)[i]) + " is out of range");
        return false;
      }
    }
    out = {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
    return true;
  }

  // [SECTION] Components and their fields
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
      if (!it.value().is_object()) {
        ctx_.error("fields of " + it.key() + " must be an object");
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
      if (!f || !f->loadable()) {
        ctx_.error("unknown field " + it.key() + " of " + comp.type().name);
        continue;
      }
      ctx_.beginField(comp, *f);
      try {
        f->load(comp, it.value(), ctx_);
      } catch (const Json::exception& e) {
        // A codec met a shape it did not expect: the field keeps what it had read so far.
        ctx_.error("cannot read field " + it.key() + " of " + comp.type().name + ": " + e.what());
      }
      ctx_.endField();
    }
  }

  LoadContext ctx_;
  std::vector<std::string> chain_;  ///< the templates being built, outermost first
  std::set<std::string> cyclesReported_;
  int made_ = 0;  ///< objects this load made
  bool overLimit_ = false;
  int depth_ = 0;  ///< levels of objects and templates being built
  bool tooDeepReported_ = false;
};

/// Scenes come to the world through here.

// [SECTION] Scene files
class SceneFiles : public SceneSource {
 public:
  std::function<void()> read(const std::string& name) override {
    std::string file = "Scenes/" + name;
    if (!AssetStore::locate(file)) {
      Log::error("cannot load scene " + name + ": no asset " + file);
      return {};
    }
    auto doc = AssetStore::json(file);
    if (!doc) return {};  // malformed; the store said so
    if (!doc->is_object() || !doc->contains("objects") || !(*doc)["objects"].is_array()) {
      Log::error(file + ": a scene needs an \"objects\" list");
      return {};
    }
    return [doc, file] {
      TreeBuilder builder(file);
      std::vector<GameObject*> roots;
      for (const Json& node : (*doc)["objects"]) roots.push_back(builder.build(node, nullptr));
      builder.finish(roots, true);
    };
  }
};

SceneFiles sceneFiles;
[[maybe_unused]] const bool sceneFilesInstalled = (World::get().setSceneSource(&sceneFiles), true);

}  // namespace

GameObject* SceneLoader::instantiate(std::string_view templatePath, GameObject* parent) {
  TreeBuilder builder{std::string(templatePath)};
  GameObject* root = builder.build(Json{{"template", std::string(templatePath)}}, parent);
  builder.finish({root}, false);
  return root;
}

}  // namespace engine
