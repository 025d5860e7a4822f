// [SECTION] index: Objects · Look-ups · Frame · Scenes
#include "platform/scene/World.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "platform/log/Log.h"
#include "platform/scene/Time.h"

namespace engine {
namespace {
// Runs the frame and carries objects and components from creation to destruction. A new component
// is listed by creation order and by type. Its creation hooks run at once on a live, active object
// and otherwise wait until the object is activated, while its first-frame hook waits in a queue
// for runStarts. Asking for destruction only queues; the end of the frame runs the hooks and flags
// the dead, and collectGarbage then frees them. Activity counters, raised at these changes, tell
// the walks when remembered list positions are stale. Engine systems sit in a static table with
// one entry per frame slot.
struct SystemEntry {
  std::string name;
  World::SystemStep step;
  std::function<void()> reset;
};
using SystemTable = std::array<SystemEntry, static_cast<std::size_t>(FrameSlot::Count)>;
// A function-local static, so the table exists on first use even when a system registers during
// another source file's static initialisation.
SystemTable& systems() {
  static SystemTable s;
  return s;
}

// Active objects of a subtree in tree order, skipping inactive branches.
void collectActive(GameObject* o, std::vector<Ref<GameObject>>& out) {
  // An inactive object cuts off its whole branch: with A > B > C and B inactive, only A is listed.
  if (!o->activeSelf() || o->destroying()) return;
  out.emplace_back(o);
  for (GameObject* c : o->children()) collectActive(c, out);
}
}  // namespace

World& World::get() {
  // Held by a raw pointer, so static destruction at exit does not tear down the world and its
  // objects.
  static World* w = [] {
    auto* world = new World();
    Log::setClock([] { return Time::time(); });
    return world;
  }();
  return *w;
}

void World::registerSystem(FrameSlot slot, std::string name, SystemStep step,
                           std::function<void()> reset) {
  SystemEntry& entry = systems()[static_cast<std::size_t>(slot)];
  // The first registration wins. Where asserts are compiled out, the second is logged and dropped.
  if (entry.step) {
    assert(!"two engine systems registered for one frame slot");
    Log::error("two engine systems for one frame slot: " + entry.name + " and " + name);
    return;
  }
  entry = {std::move(name), std::move(step), std::move(reset)};
}

void World::step(double realStep) {
  Time::advance(realStep);
  // Starts come before updates because the update walk admits only started components: one started
  // here gets its first onUpdate in this same step.
  runStarts();
  runUpdates();
  scheduler_.tick(Time::deltaTime());
  for (auto& s : systems()) {
    if (s.step) s.step(Time::deltaTime());
  }
  endOfFrame();
}

// [SECTION] Objects

GameObject* World::createDormantObject(std::string name, GameObject* parent) {
  objects_.push_back(std::make_unique<GameObject>(std::move(name)));
  GameObject* o = objects_.back().get();
  if (parent) {
    o->parent_ = parent;
    ++GameObject::transformWrites_;
    parent->children_.push_back(o);
    // Must follow the linking above, since an object under an inactive parent is inactive in the
    // hierarchy too.
    o->refreshActiveInHierarchy();
  }
  return o;
}

GameObject* World::createObject(std::string name, GameObject* parent) {
  GameObject* o = createDormantObject(std::move(name), parent);
  o->live_ = true;
  return o;
}

void World::bringToLife(GameObject* root) {
  std::vector<GameObject*> stack{root};
  // The whole tree becomes live before any hook runs, inactive branches included, so that
  // activating such a branch later runs the creation hooks it missed.
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->live_ = true;
    for (GameObject* c : o->children_) stack.push_back(c);
  }
  if (root->activeInHierarchy()) objectActivated(root);
}

void World::componentAdded(Component* c) {
  activityChanged(*c);
  components_.push_back(c);
  if (c->type().updates) updatable_.all.push_back(c);
  // If D derives from B, a D enters both lists, so a look-up by B needs no search through derived
  // types.
  for (const TypeInfo* t = &c->type(); t; t = t->base) {
    TypeList& list = byType_[t];
    list.type = t;
    list.all.push_back(c);
  }
  GameObject& o = *c->owner_;
  // Dormant or inactive objects stop here with created_ still false, which is how
  // activateComponents later knows to run onCreate.
  if (!o.live_ || !o.activeInHierarchy()) return;
  c->created_ = true;
  c->onCreate();
  // Read again after onCreate, which may have disabled the component or deactivated its object.
  if (c->enabled_ && !c->destroying_ && o.activeInHierarchy()) c->onEnable();
  toStart_.emplace_back(c);
  startsMayRun_ = true;
}

void World::activateComponents(GameObject* o) {
  std::size_t n = o->components_.size();
  // The count is fixed first: a component added by a hook gets its own hooks through
  // componentAdded and would otherwise be enabled twice.
  for (std::size_t i = 0; i < n && i < o->components_.size(); ++i) {
    Component* c = o->components_[i].get();
    if (c->destroying_) continue;
    // Only the first activation runs onCreate and queues the start. Hiding and showing the object
    // again repeats just onEnable. The flag is set before the hook so that a nested activation
    // cannot create it twice.
    if (!c->created_) {
      c->created_ = true;
      c->onCreate();
      toStart_.emplace_back(c);
      if (c->enabled_ && !c->destroying_ && o->activeInHierarchy()) c->onEnable();
    } else if (c->enabled_) {
      c->onEnable();
    }
  }
}

void World::objectActivated(GameObject* object) {
  startsMayRun_ = true;
  // Shown and hidden leaves (stack items, markers) are the common case: no scratch list.
  if (object->children_.empty()) {
    activateComponents(object);
    return;
  }
  std::vector<Ref<GameObject>> order;
  collectActive(object, order);
  // The order was fixed before any hook ran, so each object is checked again: an earlier hook may
  // have deactivated it.
  for (auto& ref : order) {
    GameObject* o = ref.get();
    if (o && o->activeInHierarchy()) activateComponents(o);
  }
}

void World::destroy(GameObject* object) {
  if (!object || object->destroying_) return;
  // The object stays active and findable until the end of the frame. If it is queued twice,
  // destroyNow passes over it the second time by its flag.
  destroyObjects_.emplace_back(object);
}

void World::destroy(Component* component) {
  if (!component || component->destroying_) return;
  destroyComponents_.emplace_back(component);
}

void World::keepAcrossScenes(GameObject* object) {
  // The mark goes on the root because a scene load spares or destroys whole trees; passing a child
  // keeps everything around it as well.
  if (object) object->root()->survives_ = true;
}

std::vector<GameObject*> World::roots() const {
  std::vector<GameObject*> out;
  roots(out);
  return out;
}

void World::roots(std::vector<GameObject*>& out) const {
  out.clear();
  for (auto& o : objects_) {
    if (!o->parent_ && !o->destroying_) out.push_back(o.get());
  }
}

// [SECTION] Look-ups

GameObject* World::find(std::string_view nameOrPath) const {
  auto slash = nameOrPath.find('/');
  // For "A/B/C", each root named "A" is asked for "B/C". Roots may share a name, so a miss or an
  // inactive hit moves on to the next.
  if (slash != std::string_view::npos) {
    std::string_view first = nameOrPath.substr(0, slash);
    for (auto& o : objects_) {
      if (o->parent_ || o->destroying_ || o->name != first) continue;
      GameObject* hit = o->find(nameOrPath.substr(slash + 1));
      if (hit && hit->activeInHierarchy()) return hit;
    }
    return nullptr;
  }
  // A plain name matches at any depth, and the earliest created active object wins.
  for (auto& o : objects_) {
    if (o->name == nameOrPath && !o->destroying_ && o->activeInHierarchy()) return o.get();
  }
  return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
  for (auto& o : objects_) {
    if (o->tag == tag && !o->destroying_ && o->activeInHierarchy()) return o.get();
  }
  return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_) {
    if (o->tag == tag && !o->destroying_ && o->activeInHierarchy()) out.push_back(o.get());
  }
  return out;
}

World::TypeList* World::componentsOf(const TypeInfo& type) const {
  // Asked many times a frame for the same few kinds. A list, once made, lives as long as
  // the one world (kinds are never taken out of the table), so a found one is remembered.
  struct Found {
    const TypeInfo* type = nullptr;
    TypeList* list = nullptr;
  };
  static std::array<Found, 64> found;
  // Two types may land on one slot, as indexes 3 and 67 both do. They then overwrite each other,
  // which costs a map look-up but gives no wrong list, because the type is compared.
  Found& slot = found[(reinterpret_cast<std::uintptr_t>(&type) / alignof(TypeInfo)) % found.size()];
  if (slot.type == &type) return slot.list;
  auto it = byType_.find(&type);
  // A miss is not remembered, since the first component of this type may still create the list.
  if (it == byType_.end()) return nullptr;
  slot = {&type, &it->second};
  return slot.list;
}

bool World::keepsActive(TypeList& list, bool (*keep)(const Component&)) {
  const std::uint64_t now = versionOf(list);
  if (list.activeAt == now) return true;
  // Say the version is 7: the first walk notes it and returns false, the second builds the
  // positions, and later walks reuse them. A change to 8 starts this over.
  if (list.seenAt != now) {
    list.seenAt = now;
    return false;
  }
  list.active.clear();
  for (std::size_t i = 0; i < list.all.size(); ++i) {
    if (keep(*list.all[i])) list.active.push_back(static_cast<std::uint32_t>(i));
  }
  list.activeAt = now;
  return true;
}

std::vector<Component*> World::findComponents(const TypeInfo& type, bool includeInactive) const {
  std::vector<Component*> out;
  forEachComponent(
      type, [&](Component* c) { out.push_back(c); }, includeInactive);
  return out;
}

// [SECTION] Frame

void World::runStarts() {
  if (!startsMayRun_) return;
  // Cleared before the walk, so a hook that creates, activates or enables something sets it again
  // for the next step.
  startsMayRun_ = false;
  // The waiting ones are packed to the front as the walk goes; hooks may append new ones
  // behind it, which this same walk reaches.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < toStart_.size(); ++i) {
    Ref<Component> ref = toStart_[i];
    Component* c = ref.get();
    if (!c || c->started_ || c->destroying_) continue;
    if (!c->isActiveAndEnabled()) {
      // With A and C inactive and B ready, B starts and the queue ends as A, C. Dead and already
      // started entries drop out the same way.
      toStart_[kept++] = ref;
      continue;
    }
    c->started_ = true;
    // Being started is part of what the update walk tests, so its kept positions must be made
    // anew.
    activityChanged(*c);
    c->onStart();
  }
  toStart_.resize(kept);
}

void World::runUpdates() {
  // This list has no type, so it follows the world-wide counter: a change to any component ends
  // the shortcut through kept positions.
  walkActive(updatable_, &updates, [](Component* c) { c->onUpdate(); });
}

void World::destroyNow(GameObject* object) {
  garbage_ = true;
  std::vector<GameObject*> subtree;
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (o->destroying_) continue;
    // The whole subtree is flagged before the first hook runs, so look-ups made from those hooks
    // no longer find any part of it.
    o->destroying_ = true;
    activityChanged();
    subtree.push_back(o);
    for (GameObject* c : o->children_) stack.push_back(c);
  }
  for (GameObject* o : subtree) {
    bool active = o->live_ && o->activeInHierarchy();
    for (auto& c : o->components_) {
      activityChanged(*c);  // the object's flag unlists each of them
      // A component that never had onCreate gets no onDestroy either.
      if (!c->created_) continue;
      if (active && c->enabled_) c->onDisable();
      c->onDestroy();
      c->destroying_ = true;
    }
  }
  // Detached last, so the hooks above still see the object under its parent.
  object->detachFromParent();
}

void World::endOfFrame() {
  // Destruction hooks may destroy more; run until nothing is left.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    // Taken out of the members first, because hooks append to those queues while these are walked;
    // the outer loop picks up the additions.
    auto objects = std::move(destroyObjects_);
    auto components = std::move(destroyComponents_);
    destroyObjects_.clear();
    destroyComponents_.clear();
    for (auto& ref : components) {
      Component* c = ref.get();
      if (!c || c->destroying_) continue;
      if (c->created_) {
        if (c->enabled_ && c->owner_->activeInHierarchy()) c->onDisable();
        c->onDestroy();
      }
      c->destroying_ = true;
      activityChanged(*c);
      garbage_ = true;
    }
    for (auto& ref : objects) {
      if (GameObject* o = ref.get()) destroyNow(o);
    }
  }
  if (scenePending_) {
    // Flag and name are taken before loading, so a loadScene call made while the new scene is
    // built stays pending for the next step.
    scenePending_ = false;
    std::string name = std::move(pendingScene_);
    loadSceneNow(name);
  }
  collectGarbage();
}

void World::collectGarbage() {
  if (!garbage_) return;
  garbage_ = false;
  activityChanged();  // positions in the lists move
  // Every component is still alive here, so its own flag and its object's say it all; no
  // set of the dead to build and hash against on every garbage frame.
  auto isDead = [](const Component* c) { return c->destroying_ || c->owner_->destroying_; };
  // The lists of plain pointers are pruned before the owners below free anything, because isDead
  // reads each component and its object.
  components_.erase(std::remove_if(components_.begin(), components_.end(), isDead),
                    components_.end());
  auto prune = [&](std::vector<Component*>& list) {
    auto end = std::remove_if(list.begin(), list.end(), isDead);
    bool moved = end != list.end();
    list.erase(end, list.end());
    return moved;
  };
  prune(updatable_.all);
  for (auto& [type, list] : byType_) {
    // Typed lists follow their type's own counter, which the general bump above does not touch.
    // Only types whose positions moved need it.
    if (prune(list.all)) ++type->activity;
  }
  for (auto& o : objects_) {
    if (o->destroying_) continue;
    auto& comps = o->components_;
    comps.erase(std::remove_if(comps.begin(), comps.end(),
                               [](const std::unique_ptr<Component>& c) { return c->destroying_; }),
                comps.end());
  }
  objects_.erase(
      std::remove_if(objects_.begin(), objects_.end(),
                     [](const std::unique_ptr<GameObject>& o) { return o->destroying_; }),
      objects_.end());
}

// [SECTION] Scenes

void World::loadScene(std::string name) {
  // A later request in the same frame replaces an earlier one: after "a" and then "b", only "b"
  // loads.
  pendingScene_ = std::move(name);
  scenePending_ = true;
}

bool World::loadSceneNow(const std::string& name) {
  if (!sceneSource_) {
    Log::error("cannot load scene " + name + ": no scene loader installed");
    return false;
  }
  // Read first: a scene that cannot be loaded must not cost the current one.
  std::function<void()> build = sceneSource_->read(name);
  if (!build) return false;
  for (GameObject* root : roots()) {
    if (!root->survives_) destroyNow(root);
  }
  // Freed now rather than at the end of the frame, so neither the listeners nor the new scene meet
  // the old objects.
  collectGarbage();
  sceneLoading.emit(name);
  // Set before building, so creation hooks already read the new name, whereas sceneLoading
  // listeners still read the old one.
  sceneName_ = name;
  build();
  sceneBuilt.emit(name);
  return true;
}

void World::reset() {
  for (GameObject* root : roots()) destroyNow(root);
  collectGarbage();
  // Cleared after the destruction above, whose hooks may have queued more work. The scene source
  // and the registered systems stay installed.
  destroyObjects_.clear();
  destroyComponents_.clear();
  toStart_.clear();
  startsMayRun_ = false;
  scheduler_.clear();
  scenePending_ = false;
  sceneName_.clear();
  for (auto& s : systems()) {
    if (s.reset) s.reset();
  }
  Time::reset();
}

}  // namespace engine
