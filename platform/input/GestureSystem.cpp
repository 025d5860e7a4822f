/*
 * Hands each touch to the registered gestures and tracks one primary pointer. touchDown decides
 * which gestures own a touch; touchMove and touchUp then reach those owners alone, and onUpdate
 * ticks every registered gesture. Masks and owners hold gestures weakly, so registration is what
 * keeps one alive here. Handlers may call back into the system, so loops that run them work on
 * copies.
 */
#include "platform/input/GestureSystem.h"

#include <algorithm>

#include "platform/scene/Time.h"
#include "platform/scene/World.h"

namespace engine {

ENGINE_REGISTER(GestureSystem, Component) {
  ENGINE_FIELDS(t, screenSize);
  t.computed("gestures", [](const GestureSystem& g) { return g.gestures_.size(); });
  t.computed("pointerHeld", [](const GestureSystem& g) { return g.pointerHeld(); });
}

GestureSystem& GestureSystem::instance() {
  if (GestureSystem* live = Ptr.get()) return *live;
  GameObject* o = World::get().createObject("GestureSystem");
  return *o->addComponent<GestureSystem>();
}

void GestureSystem::onCreate() {
  // The first system created stays the shared one; a later one does not replace it.
  if (!Ptr) Ptr = this;
}

void GestureSystem::add(const std::shared_ptr<GestureRecognizer>& gesture) {
  if (gesture && !has(*gesture)) gestures_.push_back(gesture);
}

void GestureSystem::remove(const std::shared_ptr<GestureRecognizer>& gesture) {
  // The mask stays with the gesture: one that is removed and added again is still confined.
  std::erase(gestures_, gesture);
}

bool GestureSystem::has(const GestureRecognizer& gesture) const {
  return std::any_of(gestures_.begin(), gestures_.end(),
                     [&](const auto& g) { return g.get() == &gesture; });
}

void GestureSystem::setMask(const std::shared_ptr<GestureRecognizer>& gesture,
                            Ref<GestureArea> area) {
  if (!gesture) return;
  // Keeps one mask per gesture, and drops masks whose gesture is gone along the way.
  clearMask(*gesture);
  masks_.push_back({gesture, area});
}

void GestureSystem::clearMask(const GestureRecognizer& gesture) {
  std::erase_if(masks_, [&](const Mask& m) {
    auto g = m.gesture.lock();
    return !g || g.get() == &gesture;
  });
}

GestureArea* GestureSystem::maskOf(const GestureRecognizer& gesture) const {
  for (const Mask& m : masks_) {
    if (m.gesture.lock().get() == &gesture) return m.area.get();
  }
  return nullptr;
}

void GestureSystem::touchDown(int id, const glm::vec2& at) {
  // The first finger down is the pointer until it lifts; further fingers go to gestures without
  // moving it.
  if (primary_ < 0) {
    primary_ = id;
    pointer_ = at;
    // At frame count 41 this stores 42, so pointerWentDown() is true during frame 42 if the touch
    // is still held.
    downFrame_ = Time::frameCount() + 1;  // the frame about to run sees it go down
  }
  bool exclusiveTaken = false;
  auto offered = gestures_;  // a handler may add or remove gestures
  for (auto& g : offered) {
    GestureArea* mask = maskOf(*g);
    // The mask counts only where the touch starts; a drag may leave the area afterwards.
    if (mask && !mask->contains(at)) continue;
    if (!g->simultaneousWithAll) {
      // Registration order decides: with two exclusive gestures and a simultaneous one, the first
      // exclusive and the simultaneous one get the touch. The place is taken even if that gesture
      // is busy with another finger and ignores this one.
      if (exclusiveTaken) continue;
      exclusiveTaken = true;
    }
    owners_.push_back({id, g});
    g->touchBegan(id, at);
  }
}

template <class F>
void GestureSystem::forOwners(int id, F&& fn) {
  // Strong references are gathered before any call, since a handler may change owners_ or release
  // a gesture while it runs.
  std::vector<std::shared_ptr<GestureRecognizer>> mine;
  for (const Owner& o : owners_) {
    if (o.touch != id) continue;
    if (auto g = o.gesture.lock()) mine.push_back(std::move(g));
  }
  for (auto& g : mine) fn(*g);
}

void GestureSystem::touchMove(int id, const glm::vec2& at) {
  if (id == primary_) pointer_ = at;
  forOwners(id, [&](GestureRecognizer& g) { g.touchMoved(id, at); });
}

void GestureSystem::touchUp(int id, const glm::vec2& at) {
  if (id == primary_) {
    primary_ = -1;
    pointer_ = at;
  }
  forOwners(id, [&](GestureRecognizer& g) { g.touchEnded(id, at); });
  // Done after delivery, as forOwners still needs the entries to find who gets the release.
  std::erase_if(owners_, [id](const Owner& o) { return o.touch == id || o.gesture.expired(); });
}

bool GestureSystem::pointerWentDown() const {
  return primary_ >= 0 && downFrame_ == Time::frameCount();
}

void GestureSystem::onUpdate() {
  // A tick can fail a tap and run its handler, which may add or remove gestures.
  auto running = gestures_;
  for (auto& g : running) g->tick(Time::deltaTime());
}

}  // namespace engine
