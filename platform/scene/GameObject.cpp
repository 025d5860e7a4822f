// [SECTION] index: Transform · Hierarchy · Activation · Components · Messages
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <set>

#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/SameBits.h"
#include "platform/scene/World.h"

namespace engine {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {
  id_ = HandleTable::acquire(this);
}

GameObject::~GameObject() {
  HandleTable::release(id_);
}

// [SECTION] Transform

glm::mat4 GameObject::localMatrix() const {
  // The product is move * turn * scale, so a point is scaled first and moved last.
  // derivedPosition() relies on the same order.
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

namespace {
// Bits of WorldCache::valid. Each value is derived only when asked for, so one stamp may have any
// mix of them filled in.
enum WorldValue : unsigned { MATRIX = 1, INVERSE = 2, POSITION = 4, ROTATION = 8 };

std::uint64_t nextStamp = 0;
std::uint64_t readPass = 0;  ///< the open read pass, 0 when none is
std::uint64_t lastReadPass = 0;
int readPassDepth = 0;

}  // namespace

GameObject::TransformReadPass::TransformReadPass() {
  // Only the outermost pass takes a number; nested ones share it. Numbers are not reused, so a
  // check made in an earlier pass cannot pass for one made in this pass.
  if (readPassDepth++ == 0) readPass = ++lastReadPass;
}

GameObject::TransformReadPass::~TransformReadPass() {
  if (--readPassDepth == 0) readPass = 0;
}

void GameObject::setLocalPosition(const glm::vec3& position) {
  if (sameBits(localPosition_, position)) return;
  localPosition_ = position;
  localWritten_ = true;
  // The counter is shared by all objects, so one write ends the quick exit in transformStamp() for
  // each of them. localWritten_ then tells which object really needs its values compared.
  ++transformWrites_;
}

void GameObject::setLocalRotation(const glm::quat& rotation) {
  if (sameBits(localRotation_, rotation)) return;
  localRotation_ = rotation;
  localWritten_ = true;
  ++transformWrites_;
}

void GameObject::setLocalScale(const glm::vec3& scale) {
  if (sameBits(localScale_, scale)) return;
  localScale_ = scale;
  localWritten_ = true;
  ++transformWrites_;
}

// Returns a number naming the current world transform, renewing it when the chain has changed. The
// parent is asked first, recursively, so a change at the root reaches this object as a new
// parentStamp.
std::uint64_t GameObject::transformStamp() const {
  StampCheck& c = check_;
  // Nothing written anywhere since this object's last check: nothing along its chain either.
  if (c.checkedAt == transformWrites_) return c.stamp;
  // Inside a read pass the first check holds to the end of the pass, even if the write counter has
  // moved since.
  if (readPass != 0 && c.checkedIn == readPass) return c.stamp;
  c.checkedIn = readPass;
  c.checkedAt = transformWrites_;
  std::uint64_t parentStamp = parent_ ? parent_->transformStamp() : 0;
  if (c.stamp != 0 && c.seenParent == parent_ && c.parentStamp == parentStamp) {
    if (!localWritten_) return c.stamp;
    localWritten_ = false;
    // A position set from 1 to 2 and back to 1 between two reads arrives here with localWritten_
    // set, yet matches bit for bit and keeps its stamp.
    if (sameBits(c.seenPosition, localPosition_) && sameBits(c.seenRotation, localRotation_) &&
        sameBits(c.seenScale, localScale_)) {
      return c.stamp;
    }
  }
  localWritten_ = false;
  c.seenPosition = localPosition_;
  c.seenRotation = localRotation_;
  c.seenScale = localScale_;
  c.seenParent = parent_;
  c.parentStamp = parentStamp;
  // Stamps come from one counter for all objects, so two parents never share one, and a new parent
  // at a freed parent's address is still noticed. Counting starts at 1, as 0 means never derived.
  c.stamp = ++nextStamp;
  world_.valid = 0;
  return c.stamp;
}

// Each world value is derived along the whole chain as before, not from the parent's kept
// value: the same operations in the same order give the same bits as without the cache.
glm::mat4 GameObject::worldMatrix() const {
  (void)transformStamp();
  if (!(world_.valid & MATRIX)) {
    glm::mat4 m = localMatrix();
    for (const GameObject* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    world_.matrix = m;
    world_.valid |= MATRIX;
  }
  return world_.matrix;
}

const glm::mat4& GameObject::inverseWorldMatrix() const {
  // This call must come before the INVERSE test: it checks the stamp and may clear every valid
  // bit.
  glm::mat4 m = worldMatrix();
  if (!(world_.valid & INVERSE)) {
    world_.inverse = glm::inverse(m);
    world_.valid |= INVERSE;
  }
  return world_.inverse;
}

glm::vec3 GameObject::derivedPosition() const {
  (void)transformStamp();
  if (!(world_.valid & POSITION)) {
    // Scale, turn and move up the chain: the same point the world matrix gives, without
    // building a 4x4 matrix per ancestor.
    glm::vec3 p = localPosition_;
    // With a local x of 1 under an unturned parent at x = 5 with scale 2, this gives 5 + 2 * 1 =
    // 7.
    for (const GameObject* a = parent_; a; a = a->parent_) {
      p = a->localPosition_ + a->localRotation_ * (a->localScale_ * p);
    }
    world_.position = p;
    world_.valid |= POSITION;
  }
  return world_.position;
}

void GameObject::setPosition(const glm::vec3& world) {
  if (!parent_) {
    setLocalPosition(world);
    return;
  }
  // Takes the world point into the parent's space, where local positions live. Under an unturned
  // parent at x = 5 with scale 2, world x = 7 is stored as local x = 1.
  setLocalPosition(glm::vec3(parent_->inverseWorldMatrix() * glm::vec4(world, 1.0f)));
}

glm::quat GameObject::derivedRotation() const {
  (void)transformStamp();
  if (!(world_.valid & ROTATION)) {
    glm::quat q = localRotation_;
    for (const GameObject* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
    world_.rotation = q;
    world_.valid |= ROTATION;
  }
  return world_.rotation;
}

void GameObject::setRotation(const glm::quat& world) {
  setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

glm::vec3 GameObject::forward() const {
  return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 GameObject::right() const {
  return rotation() * glm::vec3(1, 0, 0);
}

void GameObject::lookAt(const glm::vec3& target) {
  glm::vec3 dir = target - position();
  // Compares the squared length, so a target nearer than about 1e-6 leaves the rotation alone;
  // normalizing a zero vector would give NaN.
  if (glm::dot(dir, dir) < 1e-12f) return;
  dir = glm::normalize(dir);
  glm::vec3 up(0, 1, 0);
  // Looking almost straight up or down, dir and up are nearly parallel and span no plane to build
  // a rotation from, so +Z stands in as up.
  if (std::abs(glm::dot(dir, up)) > 0.9999f) up = glm::vec3(0, 0, 1);
  // quatLookAtLH maps +Z to dir, matching forward() as +Z.
  setRotation(glm::quatLookAtLH(dir, up));
}

// [SECTION] Hierarchy

void GameObject::detachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  // Changing the parent moves the object without a local write, so the counter must be raised here
  // or kept world values would look current.
  ++transformWrites_;
  refreshActiveInHierarchy();
}

void GameObject::setParent(GameObject* newParent, bool keepWorld) {
  if (newParent == parent_ || newParent == this) return;
  for (GameObject* p = newParent; p; p = p->parent_) {
    if (p == this) return;  // would make a cycle
  }
  // The active state, position and rotation are read before detaching, since all three depend on
  // the old parent chain.
  bool wasActive = activeInHierarchy();
  glm::vec3 pos = position();
  glm::quat rot = rotation();
  detachFromParent();
  parent_ = newParent;
  ++transformWrites_;
  if (newParent) newParent->children_.push_back(this);
  refreshActiveInHierarchy();
  // Only position and rotation are restored. The local scale stays as it was, so the world scale
  // follows the new parent.
  if (keepWorld) {
    setPosition(pos);
    setRotation(rot);
  }
  // Detaching makes the object a root for a moment, which may flip its cached flag. Comparing only
  // the first and last state means a move between two inactive parents runs no hooks.
  if (live_) setActiveInHierarchy(wasActive);
}

GameObject* GameObject::find(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty() && at) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts are skipped, so "a//b" and "/a/b" find the same object as "a/b".
    if (part.empty() || part == ".") continue;
    const GameObject* next = nullptr;
    for (const GameObject* c : at->children_) {
      if (c->name == part && !c->destroying_) {
        next = c;
        break;
      }
    }
    // No match leaves null here, which ends the loop and becomes the result. Among children of the
    // same name, the first one not being destroyed wins.
    at = next;
  }
  return const_cast<GameObject*>(at);
}

std::string GameObject::path() const {
  // Measured first and filled once: prepending name by name copies the tail each time.
  std::size_t size = name.size();
  for (const GameObject* a = parent_; a; a = a->parent_) size += a->name.size() + 1;
  std::string p(size, '/');
  std::size_t end = size;
  // Fills from the back. For "A/B/C" the size is 5: C goes to index 4, B to 2 and A to 0, and the
  // slashes in between are already there. The test on end keeps the unsigned index from wrapping
  // at the root.
  for (const GameObject* a = this; a; a = a->parent_) {
    end -= a->name.size();
    p.replace(end, a->name.size(), a->name);
    if (end > 0) --end;
  }
  return p;
}

GameObject* GameObject::root() {
  GameObject* r = this;
  while (r->parent_) r = r->parent_;
  return r;
}

// [SECTION] Activation

void GameObject::refreshActiveInHierarchy() {
  // Reads the parent's cached flag, so a parent must be updated before its children. The stack
  // below ensures this by pushing children only after their parent was updated.
  auto update = [](GameObject* o) {
    bool now = o->activeSelf_ && (!o->parent_ || o->parent_->activeInHierarchy_);
    bool changed = now != o->activeInHierarchy_;
    o->activeInHierarchy_ = now;
    if (changed) {
      World::activityChanged();
      for (const auto& c : o->components_) World::activityChanged(*c);
    }
    return changed;
  };
  // Below an object whose flag stays, nothing changes: its descendants read only it.
  if (!update(this)) return;
  if (children_.empty()) return;
  std::vector<GameObject*> stack(children_.begin(), children_.end());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (update(o)) stack.insert(stack.end(), o->children_.begin(), o->children_.end());
  }
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  refreshActiveInHierarchy();
  if (live_) setActiveInHierarchy(wasActive);
}

// Expects the flags to be refreshed already and wasActive to be the state before the change.
// Switching an object under an inactive parent changes nothing in effect and ends at the first
// test.
void GameObject::setActiveInHierarchy(bool wasActive) {
  bool nowActive = activeInHierarchy();
  if (wasActive == nowActive) return;
  if (nowActive) {
    World::get().objectActivated(this);
    return;
  }
  // Going inactive: every enabled component of this subtree that was live gets disabled.
  if (children_.empty()) {
    for (auto& c : components_) {
      if (c->created_ && c->enabled_) c->onDisable();
    }
    return;
  }
  std::vector<GameObject*> stack{this};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (!o->activeSelf_ && o != this) continue;  // that subtree was already inactive
    for (auto& c : o->components_) {
      if (c->created_ && c->enabled_) c->onDisable();
    }
    // Pushed in reverse so that the first child is popped first: hooks run depth first, in child
    // order.
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
}

// [SECTION] Components

bool GameObject::isOfType(const Component& c, const TypeInfo& type) {
  return !c.destroying_ && c.type_->isA(type);
}

Component* GameObject::addComponent(const TypeInfo& type) {
  if (!type.create) {
    Log::error("cannot add abstract component " + type.name + " to " + path());
    return nullptr;
  }
  auto owned = type.create();
  Component* c = owned.get();
  c->owner_ = this;
  // type() is virtual and gives the concrete type only once construction is over. For the same
  // reason owner_ is still null inside a component's constructor.
  c->type_ = &c->type();
  components_.push_back(std::move(owned));
  World::get().componentAdded(c);
  return c;
}

Component* GameObject::getComponent(const TypeInfo& type) const {
  LastLookUp& last = lastLookUp_;
  std::uint64_t now = World::activityVersion();
  // A null answer is kept as well, so asking again for a missing kind does not walk the list.
  if (last.type == &type && last.at == now) return last.found;
  Component* found = nullptr;
  for (auto& c : components_) {
    if (isOfType(*c, type)) {
      found = c.get();
      break;
    }
  }
  last = {&type, found, now};
  return found;
}

Component* GameObject::getComponentInChildren(const TypeInfo& type, bool includeInactive) const {
  // Each child repeats this test on itself, so an inactive branch is skipped whole.
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (Component* c = getComponent(type)) return c;
  for (const GameObject* child : children_) {
    if (Component* c = child->getComponentInChildren(type, includeInactive)) return c;
  }
  return nullptr;
}

// [SECTION] Messages

namespace {
// A message that no registered type receives is a misspelt name: the sender's code or data
// is wrong, though a receiver missing on one object is fine. Types register at start-up,
// so each name is looked up in the registry once.
void checkSomeTypeReceives(std::string_view message) {
  // Each name ends up in one of the two sets, so the types are searched once per name and an
  // unknown one is logged once. std::less<> allows looking up a string_view without building a
  // string.
  static std::set<std::string, std::less<>> known, reported;
  if (known.count(message) || reported.count(message)) return;
  for (const TypeInfo* t : TypeRegistry::all()) {
    if (t->receivers.count(message)) {
      known.emplace(message);
      return;
    }
  }
  reported.emplace(message);
  Log::error("no component type receives the message " + std::string(message));
  assert(!"a message that no component type receives (a misspelt name?)");
}
}  // namespace

void GameObject::deliverMessage(std::string_view message, const MessageArg& arg) {
  // Receivers may add components; walk by index over the count at the start.
  std::size_t n = components_.size();
  // A component added by a receiver does not hear this message. The second bound covers a list
  // that became shorter during the walk.
  for (std::size_t i = 0; i < n && i < components_.size(); ++i) {
    Component* c = components_[i].get();
    // A component whose object was never active has not been created: it hears nothing.
    if (c->destroying_ || !c->created_) continue;
    if (auto* fn = c->type().receiver(message)) (*fn)(*c, arg);
  }
}

void GameObject::sendMessage(std::string_view message, const MessageArg& arg) {
  checkSomeTypeReceives(message);
  deliverMessage(message, arg);
}

void GameObject::sendMessageUpwards(std::string_view message, const MessageArg& arg) {
  checkSomeTypeReceives(message);
  // Handles rather than pointers, since a receiver may destroy objects on the way. The next
  // ancestor is noted before delivery, so re-parenting o meanwhile does not redirect the message;
  // if that ancestor is gone, the walk ends.
  Ref<GameObject> at(this);
  while (GameObject* o = at.get()) {
    Ref<GameObject> next(o->parent_);
    o->deliverMessage(message, arg);
    at = next;
  }
}

}  // namespace engine
