/*
 * Fits the screen's UI tree to the visible canvas, keeps pop-ups over the plain children and turns
 * pointer events into touch-downs and clicks. pointerDown finds a node through hitTest and
 * remembers it in pressed_; pointerUp or pointerCancel ends that press. Both popups_ and pressed_
 * hold weak references, so neither keeps a node alive and their entries can expire.
 */
#include "platform/ui/GRoot.h"

#include <algorithm>

#include "platform/ui/GButton.h"

namespace engine::ui {
namespace {
// The topmost node under the point that takes touches, searching children before their
// parent and later children before earlier ones, as they are drawn.
GObject* hitNode(GObject& node, const UiTransform& parent, glm::vec2 point) {
  // A hidden or untouchable node rules out its whole subtree, not just itself.
  if (!node.visible() || !node.touchable()) return nullptr;
  UiTransform here = node.localIn(parent);
  if (!here.invertible()) return nullptr;
  if (GComponent* com = node.asCom()) {
    const auto& kids = com->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      if (GObject* hit = hitNode(**it, here, point)) return hit;
    }
  }
  // The children were tried without checking this node's box, so a child sticking out of its
  // parent can still be hit.
  if (!node.takesTouch()) return nullptr;
  glm::vec2 local = here.inverse(point);
  bool inside = local.x >= 0 && local.y >= 0 && local.x <= node.width() && local.y <= node.height();
  return inside ? &node : nullptr;
}

bool isWithin(const GObject* node, const GObject* ancestor) {
  for (const GObject* o = node; o; o = o->parent()) {
    if (o == ancestor) return true;
  }
  return false;
}
}  // namespace

GRoot& GRoot::inst() {
  // Never destroyed, like the world: nothing runs UI teardown after the game has gone.
  static GRoot* root = new GRoot();
  return *root;
}

GRoot::GRoot() {
  setName("GRoot");
  setSize(design_.x, design_.y);
}

void GRoot::setDesignResolution(float width, float height) {
  if (!(width > 0) || !(height > 0)) return;
  // Stored before refitting, because setScreenSize reads design_.
  design_ = {width, height};
  setScreenSize(screen_);
}

void GRoot::setScreenSize(glm::vec2 screenPixels) {
  screen_ = screenPixels;
  fit_ = ScreenFit::forScreen(screenPixels, design_);
  // A 750 x 1800 screen on the 750 x 1624 canvas has scale 1 and offset (0, 88), so the root sits
  // at (0, -88) with size 750 x 1800.
  glm::vec2 origin = fit_.visibleOrigin();
  glm::vec2 size = fit_.visibleSize();
  setPosition(origin.x, origin.y);
  setSize(size.x, size.y);
}

void GRoot::addChild(std::shared_ptr<GObject> child) {
  if (!child) return;
  // Re-adding a pop-up as a plain child takes it out of the pop-ups.
  popups_.erase(std::remove_if(popups_.begin(), popups_.end(),
                               [&](auto& p) { return p.expired() || p.lock() == child; }),
                popups_.end());
  // Expired entries are gone by now, so lock() can be dereferenced. With 5 children of which 2 are
  // pop-ups, the insertion index is 3; the min keeps the unsigned subtraction from wrapping.
  std::size_t below = 0;
  for (auto& p : popups_) below += p.lock()->parent() == this;
  addChildAt(std::move(child), numChildren() - std::min(below, numChildren()));
}

void GRoot::removeChild(GObject* child) {
  popups_.erase(std::remove_if(popups_.begin(), popups_.end(),
                               [&](auto& p) { return p.expired() || p.lock().get() == child; }),
                popups_.end());
  // Comes before the base call, which may release the node: the pressed look can only be cleared
  // while pressed_ still locks.
  if (pressed_.lock().get() == child) pointerCancel();
  GComponent::removeChild(child);
}

void GRoot::showPopup(std::shared_ptr<GObject> popup) {
  if (!popup) return;
  GObject* raw = popup.get();
  popup->setPosition((width() - popup->width()) * 0.5f, (height() - popup->height()) * 0.5f);
  // Calls the base version because this class's addChild would insert below the pop-ups already
  // shown.
  GComponent::addChild(popup);
  // A pop-up shown again moves to the end of the list, which topPopup reads as the topmost.
  popups_.erase(std::remove_if(popups_.begin(), popups_.end(),
                               [&](auto& p) { return p.expired() || p.lock().get() == raw; }),
                popups_.end());
  popups_.push_back(popup);
}

GObject* GRoot::topPopup() const {
  for (auto it = popups_.rbegin(); it != popups_.rend(); ++it) {
    // Pop-ups since moved under another parent stay listed but do not count.
    if (auto p = it->lock(); p && p->parent() == this) return p.get();
  }
  return nullptr;
}

void GRoot::hidePopup(GObject* popup) {
  if (!popup) popup = topPopup();
  if (popup) removeChild(popup);
}

bool GRoot::hasAnyPopup() const {
  return topPopup() != nullptr;
}

GObject* GRoot::hitTest(glm::vec2 designPoint) const {
  // The root's own place is the visible part of the canvas; its children are laid out
  // from its top left.
  UiTransform origin{glm::vec2(1.0f), position()};
  const auto& kids = children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    if (GObject* hit = hitNode(**it, origin, designPoint)) return hit;
  }
  return nullptr;
}

void GRoot::setPressedLook(bool pressed) {
  if (auto p = pressed_.lock()) {
    if (GButton* b = p->asButton()) b->setPressed(pressed);
  }
}

bool GRoot::pointerDown(glm::vec2 designPoint) {
  GObject* hit = hitTest(designPoint);
  // isWithin is false for a null hit, so touching empty space closes the pop-up too, and whatever
  // lay under the finger gets no touch-down.
  if (GObject* popup = topPopup(); popup && !isWithin(hit, popup)) {
    hidePopup(popup);
    return true;
  }
  if (!hit) return false;
  pointerCancel();
  // Remembered before the dispatch, so a touch-down handler that calls pointerCancel finds the
  // press to end.
  pressed_ = hit->weak_from_this();
  setPressedLook(true);
  hit->dispatchTouchDown();
  return true;
}

bool GRoot::pointerUp(glm::vec2 designPoint) {
  // The strong reference keeps the node alive through its click handler, even if that takes it out
  // of the tree.
  auto pressed = pressed_.lock();
  if (!pressed) return false;
  // The look is cleared before the reset because setPressedLook finds the button through pressed_.
  setPressedLook(false);
  pressed_.reset();
  if (hitTest(designPoint) == pressed.get() && pressed->visibleInTree()) pressed->dispatchClick();
  return true;
}

void GRoot::pointerCancel() {
  setPressedLook(false);
  pressed_.reset();
}

void GRoot::reset() {
  pointerCancel();
  popups_.clear();
  removeChildren();
  design_ = {DESIGN_WIDTH, DESIGN_HEIGHT};
  setScreenSize(design_);
}

}  // namespace engine::ui
