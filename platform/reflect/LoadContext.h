#pragma once
// What a field loader needs while a scene or template is being built: where it is (for
// error messages) and a way to point a reference at an object that may not exist yet.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class LoadContext {
 public:
  std::string file;        ///< asset path of the scene or template being read
  std::string objectPath;  ///< path of the object whose data is being read
  /// Root that reference paths are relative to: a template's root, or null for the scene.
  GameObject* scope = nullptr;

  /// Logs an error naming the file and the object.
  void error(const std::string& message) const;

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
  };
  std::vector<Pending> pending_;
};

}  // namespace engine
