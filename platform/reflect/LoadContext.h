#pragma once
// What a field loader needs while a scene or template is being built: where it is (for
// error messages) and a way to point a reference at an object that may not exist yet.
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/GameObject.h"

namespace engine {

class Component;
struct FieldInfo;

class LoadContext {
 public:
  /// Where in the data a message points: a file and an object in it. The object's path is
  /// built only when a message needs it, so a deep tree costs no path per object.
  struct Place {
    std::string file;
    Ref<GameObject> object;                  ///< null: the file's top level
    [[nodiscard]] std::string text() const;  ///< "file: path"
  };

  std::string file;  ///< asset path of the scene or template being read
  /// Root that reference paths are relative to: a template's root, or null for the scene.
  GameObject* scope = nullptr;
  /// The roots the scene being loaded made; scene paths look here before other roots (the
  /// objects that survived from an earlier scene).
  std::vector<GameObject*> sceneRoots;

  /// The object whose data is being read; before it exists, the parent it goes under
  /// (null at the top of the file).
  void setObject(GameObject* object) { object_ = object; }
  [[nodiscard]] std::string objectPath() const;
  [[nodiscard]] Place place() const { return {file, object_}; }

  /// Logs an error naming the file and the object.
  void error(const std::string& message) const;
  /// The name of the field being loaded, or empty between fields.
  [[nodiscard]] std::string fieldName() const;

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

  /// Object paths that load contexts have built so far (for error messages only), so that
  /// a test can tell that loading builds none for a tree without errors.
  [[nodiscard]] static long pathsBuilt();

 private:
  struct Pending {
    std::string path;
    GameObject* scope;
    Place place;
    std::function<void(GameObject*)> apply;
    const Component* component;
    const FieldInfo* field;
  };
  [[nodiscard]] GameObject* findInScene(const std::string& path) const;

  Ref<GameObject> object_;
  std::vector<Pending> pending_;
  /// Fields with entries in pending_, so loading a field with none costs no scan.
  std::set<std::pair<const Component*, const FieldInfo*>> deferredFields_;
  const Component* component_ = nullptr;
  const FieldInfo* field_ = nullptr;
};

}  // namespace engine
