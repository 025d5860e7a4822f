/*
 * Queues references met while a scene or template is being read and points them at their targets
 * afterwards. beginField and endField bracket one field, so whatever is deferred between them is
 * tagged with it. resolveReferences then empties the queue, looking each path up under its entry's
 * scope or, without one, among the roots.
 */
#include "platform/reflect/LoadContext.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/TypeInfo.h"
#include "platform/scene/World.h"

namespace engine {
namespace {
long pathsBuiltCount = 0;

std::string pathOf(const Ref<GameObject>& object) {
  if (!object) return "(root)";
  ++pathsBuiltCount;
  return object->path();
}
}  // namespace

std::string LoadContext::Place::text() const {
  return file + ": " + pathOf(object);
}

long LoadContext::pathsBuilt() {
  return pathsBuiltCount;
}

std::string LoadContext::objectPath() const {
  return object_ ? pathOf(object_) : std::string();
}

void LoadContext::error(const std::string& message) const {
  Log::error(place().text() + ": " + message);
}

std::string LoadContext::fieldName() const {
  return field_ ? field_->name : std::string();
}

void LoadContext::beginField(const Component& component, const FieldInfo& field) {
  // The key stays in deferredFields_ after the erase; that costs at most a needless scan later.
  if (deferredFields_.count({&component, &field})) {
    std::erase_if(pending_,
                  [&](const Pending& p) { return p.component == &component && p.field == &field; });
  }
  component_ = &component;
  field_ = &field;
}

void LoadContext::endField() {
  component_ = nullptr;
  field_ = nullptr;
}

void LoadContext::deferReference(std::string path, std::function<void(GameObject*)> apply) {
  if (component_) deferredFields_.insert({component_, field_});
  pending_.push_back({std::move(path), scope, place(), std::move(apply), component_, field_});
}

// For "a/b/c", first is "a" and the root is asked for "b/c". A root of the right name that lacks
// the rest does not end the search, since names may repeat.
GameObject* LoadContext::findInScene(const std::string& path) const {
  // The first name is a scene root: one this load made, else a surviving one.
  std::string_view rest = path;
  auto slash = rest.find('/');
  std::string_view first = rest.substr(0, slash);
  auto lookIn = [&](const std::vector<GameObject*>& roots) -> GameObject* {
    for (GameObject* root : roots) {
      if (root->name != first || root->destroying()) continue;
      GameObject* target =
          slash == std::string_view::npos ? root : root->find(rest.substr(slash + 1));
      if (target) return target;
    }
    return nullptr;
  };
  if (GameObject* own = lookIn(sceneRoots)) return own;
  return lookIn(World::get().roots());
}

void LoadContext::resolveReferences() {
  // The queue is moved out first, so an apply that defers again cannot disturb this loop; its
  // entry waits for the next call.
  auto pending = std::move(pending_);
  pending_.clear();
  deferredFields_.clear();
  for (auto& p : pending) {
    GameObject* target = p.scope ? p.scope->find(p.path) : findInScene(p.path);
    if (!target) {
      Log::error(p.place.text() + ": bad reference: no object at " + p.path);
      continue;
    }
    p.apply(target);
  }
}

}  // namespace engine
