#include "platform/reflect/LoadContext.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace engine {

void LoadContext::error(const std::string& message) const {
  Log::error(file + ": " + (objectPath.empty() ? "(root)" : objectPath) + ": " + message);
}

void LoadContext::deferReference(std::string path, std::function<void(GameObject*)> apply) {
  pending_.push_back({std::move(path), scope, file, objectPath, std::move(apply)});
}

void LoadContext::resolveReferences() {
  auto pending = std::move(pending_);
  pending_.clear();
  for (auto& p : pending) {
    GameObject* target = nullptr;
    if (p.scope) {
      target = p.scope->find(p.path);
    } else {
      // Scene scope: the first name is a scene root.
      std::string_view path = p.path;
      auto slash = path.find('/');
      std::string_view first = path.substr(0, slash);
      for (GameObject* root : World::get().roots()) {
        if (root->name != first) continue;
        target = slash == std::string_view::npos ? root : root->find(path.substr(slash + 1));
        if (target) break;
      }
    }
    if (!target) {
      Log::error(p.file + ": " + (p.objectPath.empty() ? "(root)" : p.objectPath) +
                 ": bad reference: no object at " + p.path);
      continue;
    }
    p.apply(target);
  }
}

}  // namespace engine
