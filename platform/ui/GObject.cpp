/*
 * Carries out layout, touch dispatch and tree walks for a UI node. A resize travels downwards:
 * resizeTo() calls onResized(), a component answers by calling followParentResize() on its
 * children, and that leads back to resizeTo() one level lower. Visibility, path and root queries
 * go upwards along the parent pointers instead.
 */
#include "platform/ui/GObject.h"

#include <algorithm>

#include "platform/ui/GButton.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/GGraph.h"
#include "platform/ui/GImage.h"
#include "platform/ui/GProgressBar.h"
#include "platform/ui/GTextField.h"

namespace engine::ui {

GObject::GObject(ObjectKind kind) : kind_(kind) {}

GObject::~GObject() = default;

void GObject::setSize(float width, float height) {
  resizeTo({std::max(width, 0.0f), std::max(height, 0.0f)});
}

// Unclamped, so that a stretched child squeezed below zero by its parent gets its size back
// exactly when the parent grows again.
void GObject::resizeTo(glm::vec2 next) {
  glm::vec2 delta = next - size_;
  // A zero change ends the descent here, so a child that keeps its size leaves its own subtree
  // untouched.
  if (delta == glm::vec2(0.0f)) return;
  // Stored before the hook runs, so overrides already read the new size.
  size_ = next;
  onResized(delta);
}

bool GObject::visibleInTree() const {
  for (const GObject* o = this; o; o = o->parent_) {
    if (!o->visible_) return false;
  }
  return true;
}

void GObject::setAlpha(float alpha) {
  alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

void GObject::setFillAmount(float fill) {
  fill_ = std::clamp(fill, 0.0f, 1.0f);
}

bool GObject::takesTouch() const {
  // The callbacks count as true when a function is set, so assigning one is enough to make a node
  // take touches.
  return kind_ == ObjectKind::Button || opaque_ || onClick || onTouchDown;
}

void GObject::dispatchTouchDown() {
  // A copy: the callback may replace itself or drop the tree it lives in.
  if (auto fn = onTouchDown) fn();
}

void GObject::dispatchClick() {
  // The class's own reaction comes first: a button has already turned its controller page when the
  // game's callback runs.
  onClicked();
  if (auto fn = onClick) fn();
}

const GObject& GObject::treeRoot() const {
  const GObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

std::string GObject::path() const {
  std::string out = name_;
  // Built from the node upwards by prepending: "title" becomes "ok/title", then "main/ok/title".
  for (const GObject* o = parent_; o; o = o->parent_) out = o->name_ + "/" + out;
  return out;
}

void GObject::followParentResize(glm::vec2 delta) {
  glm::vec2 pos = position_;
  glm::vec2 size = size_;
  // If the parent grows by 100 in width, a centred child moves by 50, a right-anchored one moves
  // by 100, and a stretched one stays in place and widens by 100.
  switch (anchor_.x) {
    case AnchorX::Left:
      break;
    case AnchorX::Center:
      pos.x += delta.x * 0.5f;
      break;
    case AnchorX::Right:
      pos.x += delta.x;
      break;
    case AnchorX::Stretch:
      size.x += delta.x;
      break;
  }
  switch (anchor_.y) {
    case AnchorY::Top:
      break;
    case AnchorY::Middle:
      pos.y += delta.y * 0.5f;
      break;
    case AnchorY::Bottom:
      pos.y += delta.y;
      break;
    case AnchorY::Stretch:
      size.y += delta.y;
      break;
  }
  // Position is set directly because only a size change has to reach the children.
  position_ = pos;
  resizeTo(size);
}

// These casts test the class rather than kind_, so a button also converts to GComponent, which
// lets path look-ups descend into it.
GComponent* GObject::asCom() {
  return dynamic_cast<GComponent*>(this);
}
GTextField* GObject::asText() {
  return dynamic_cast<GTextField*>(this);
}
GImage* GObject::asImage() {
  return dynamic_cast<GImage*>(this);
}
GGraph* GObject::asGraph() {
  return dynamic_cast<GGraph*>(this);
}
GButton* GObject::asButton() {
  return dynamic_cast<GButton*>(this);
}
GProgressBar* GObject::asProgressBar() {
  return dynamic_cast<GProgressBar*>(this);
}
const GComponent* GObject::asCom() const {
  return dynamic_cast<const GComponent*>(this);
}
const GTextField* GObject::asText() const {
  return dynamic_cast<const GTextField*>(this);
}
const GImage* GObject::asImage() const {
  return dynamic_cast<const GImage*>(this);
}
const GGraph* GObject::asGraph() const {
  return dynamic_cast<const GGraph*>(this);
}
const GButton* GObject::asButton() const {
  return dynamic_cast<const GButton*>(this);
}
const GProgressBar* GObject::asProgressBar() const {
  return dynamic_cast<const GProgressBar*>(this);
}

}  // namespace engine::ui
