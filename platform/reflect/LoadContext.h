#pragma once
// What a field loader needs while a scene or template is being built: where it is (for
// error messages) and a way to point a reference at an object that may not exist yet.
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Component;
class GameObject;
struct FieldInfo;

class LoadContext {
 public:
  std::string file;        ///< asset path of the scene or template being read
  std::string objectPath;  ///< path of the object whose data is being read
  /// Root that reference paths are relative to: a template's root, or null for the scene.
  GameObject* scope = nullptr;
  /// The roots the scene being loaded made; scene paths look here before other roots (the
  /// objects that survived from an earlier scene).
  std::vector<GameObject*> sceneRoots;

  /// Logs an error naming the file and the object.
  void error(const std::string& message) const;

  /// Starts loading a field of a component. A field loaded again (an instance overriding
  /// its template) drops the references its earlier value deferred: they point into storage
  /// the new value replaces, and the newer value must win, even when it is null.
  void beginField(const Component& component, const FieldInfo& field);
  void endField();

  /// A reference path ("" or "." for the scope root itself) that is resolved once the whole
  /// tree is built; apply gets the target, or is not called when the path names nothing.
  void deferReference(std::string path, std::function<void(GameObject*)> apply);

  /// Resolves every deferred reference; unresolved ones are logged as bad references.
  void resolveReferences();

 private:
  struct Pending {
    std::string path;
    GameObject* scope;
    std::string file;
    std::string objectPath;
    std::function<void(GameObject*)> apply;
    const Component* component;
    const FieldInfo* field;
  };
  [[nodiscard]] GameObject* findInScene(const std::string& path) const;

  std::vector<Pending> pending_;
  /// Fields with entries in pending_, so loading a field with none costs no scan.
  std::set<std::pair<const Component*, const FieldInfo*>> deferredFields_;
  const Component* component_ = nullptr;
  const FieldInfo* field_ = nullptr;
};

}  // namespace engine
