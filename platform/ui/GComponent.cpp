/*
 * Keeps the child list and the children's plain parent pointers in step: insertion sets the
 * pointer, and every removal clears it. Both ways of adding end in addChildAt(), which first takes
 * the node out of its old parent, so a node sits in one list at a time. Look-ups return the first
 * match in list order; the get versions also report a miss through reportMissing().
 */
#include "platform/ui/GComponent.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/ui/Controller.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/Transition.h"

namespace engine::ui {

GComponent::GComponent() : GObject(ObjectKind::Component) {}

GComponent::GComponent(ObjectKind kind) : GObject(kind) {}

GComponent::~GComponent() {
  // Transitions go first: stopping one may touch the children it animates.
  transitions_.clear();
  // Children can outlive the component through shared pointers held elsewhere, and must not keep
  // pointing at a destroyed parent.
  for (auto& c : children_) c->parent_ = nullptr;
}

GObject* GComponent::getChildAt(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

GObject* GComponent::findChild(std::string_view name) const {
  for (auto& c : children_) {
    if (c->name() == name) return c.get();
  }
  return nullptr;
}

GObject* GComponent::getChild(std::string_view name) const {
  GObject* c = findChild(name);
  if (!c) reportMissing("child", name);
  return c;
}

GObject* GComponent::findChildByPath(std::string_view path) const {
  const GComponent* at = this;
  GObject* found = nullptr;
  while (true) {
    // For "a/b" the first pass finds a and the second finds b inside it. Without a slash, substr
    // takes the whole rest and the search ends there. A node that is not a component yields null
    // if path remains.
    auto slash = path.find('/');
    found = at->findChild(path.substr(0, slash));
    if (!found || slash == std::string_view::npos) return found;
    at = found->asCom();
    if (!at) return nullptr;
    path = path.substr(slash + 1);
  }
}

GObject* GComponent::getChildByPath(std::string_view path) const {
  GObject* c = findChildByPath(path);
  if (!c) reportMissing("child", path);
  return c;
}

void GComponent::detach(GObject& child) {
  GComponent* old = child.parent_;
  if (!old) return;
  auto& list = old->children_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == &child; });
  // Cleared before the erase, since child may no longer exist after it.
  child.parent_ = nullptr;
  // Erasing may release the last owner; the caller holds its own shared pointer.
  if (it != list.end()) list.erase(it);
}

void GComponent::addChild(std::shared_ptr<GObject> child) {
  addChildAt(std::move(child), children_.size());
}

void GComponent::addChildAt(std::shared_ptr<GObject> child, std::size_t index) {
  if (!child || child.get() == this) return;
  detach(*child);
  child->parent_ = this;
  // Clamped after detaching, because a move within the same parent shortens the list first. With
  // three children, moving the first to index 3 leaves two, so the index becomes 2 and the child
  // ends up last.
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
}

void GComponent::removeChild(GObject* child) {
  if (!child || child->parent_ != this) return;
  // Keeps the node alive until this method returns, even if the list held its last owner.
  auto keep = child->shared_from_this();
  detach(*child);
}

void GComponent::removeChildren() {
  // The list is moved out first, so the component is already empty when nodes with no other owner
  // are destroyed at the end of the scope.
  auto old = std::move(children_);
  children_.clear();
  for (auto& c : old) c->parent_ = nullptr;
}

Controller* GComponent::findController(std::string_view name) const {
  for (auto& c : controllers_) {
    if (c->name() == name) return c.get();
  }
  return nullptr;
}

Controller* GComponent::getController(std::string_view name) const {
  Controller* c = findController(name);
  if (!c) reportMissing("controller", name);
  return c;
}

Transition* GComponent::getTransition(std::string_view name) const {
  for (auto& t : transitions_) {
    if (t->name() == name) return t.get();
  }
  reportMissing("transition", name);
  return nullptr;
}

Controller& GComponent::addController(std::unique_ptr<Controller> controller) {
  // Held by unique_ptr, so the returned reference stays valid when the vector grows.
  controllers_.push_back(std::move(controller));
  return *controllers_.back();
}

Transition& GComponent::addTransition(std::unique_ptr<Transition> transition) {
  transitions_.push_back(std::move(transition));
  return *transitions_.back();
}

void GComponent::makeFullScreen() {
  const GRoot& root = GRoot::inst();
  setPosition(0, 0);
  // The size must match the root before stretching takes over, since anchors only add the root's
  // later changes.
  setSize(root.width(), root.height());
  setAnchor({AnchorX::Stretch, AnchorY::Stretch});
}

void GComponent::onResized(glm::vec2 delta) {
  for (auto& c : children_) c->followParentResize(delta);
}

void GComponent::reportMissing(const std::string& what, std::string_view name) const {
  std::string key = what + ":" + std::string(name);
  // insert() reports false for a key seen before, which silences repeats. The key includes the
  // kind, so a missing child and a missing controller of the same name are each logged.
  if (!reported_.insert(key).second) return;
  std::string where = resource_.empty() ? path() : resource_ + " (" + path() + ")";
  Log::error("UI: " + where + " has no " + what + " \"" + std::string(name) + "\"");
}

}  // namespace engine::ui
