/*
 * Plays key-framed animations by writing offset, scale, alpha and visibility into the target
 * nodes. play() resolves the targets and enters the transition in a shared playing list; stepAll()
 * walks that list and calls advance(), which counts down the delay and the rounds and poses the
 * targets through applyAt(). stop(), finish() and the destructor take the transition off the list
 * again, so it holds no dead pointers.
 */
#include "platform/ui/Transition.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/tween/Easing.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/GRoot.h"

namespace engine::ui {
namespace {
// Never destroyed: trees still on the screen root at exit unregister their transitions.
std::vector<Transition*>& playingList() {
  static auto* list = new std::vector<Transition*>();
  return *list;
}

void unregister(Transition* t) {
  auto& list = playingList();
  list.erase(std::remove(list.begin(), list.end(), t), list.end());
}

// The value of one keyed property at time t, or none when no key sets it.
template <class Get>
std::optional<float> trackValue(const std::vector<KeyFrameDesc>& keys, float t, Get get) {
  // Expects the keys in time order. With y keyed 0 at 0 s and -80 at 1.2 s, linear, t = 0.6 gives
  // frac 0.5 and so -40, while t = 2 runs out of keys and returns -80.
  const KeyFrameDesc* before = nullptr;
  for (const auto& k : keys) {
    std::optional<float> v = get(k);
    // Keys that omit this property are passed over, so the interpolation spans them.
    if (!v) continue;
    if (k.time <= t || !before) {
      if (k.time >= t) return v;  // first key at or after t with nothing earlier
      before = &k;
      continue;
    }
    float span = k.time - before->time;
    float frac = span > 0 ? (t - before->time) / span : 1.0f;
    float eased = applyEase(k.ease, frac);
    float from = *get(*before);
    return from + (*v - from) * eased;
  }
  if (before) return get(*before);
  return std::nullopt;
}
}  // namespace

Transition::Transition(GComponent& owner, TransitionDesc desc)
    : owner_(owner), desc_(std::move(desc)), ignoreTimeScale_(desc_.ignoreTimeScale) {}

Transition::~Transition() {
  unregister(this);
}

bool Transition::ignoresTimeScale() const {
  if (ignoreTimeScale_) return *ignoreTimeScale_;
  // Worked out on each call, so moving the tree onto or off the screen root changes the clock even
  // during play.
  return &owner_.treeRoot() == &GRoot::inst();
}

void Transition::resolveTargets() {
  targets_.clear();
  for (const auto& item : desc_.items) {
    Target target;
    if (item.target.empty()) {
      target.self = &owner_;
    } else if (GObject* o = owner_.findChildByPath(item.target)) {
      target.object = o->weak_from_this();
    }
    // An unresolved target still gets an empty entry, since applyAt pairs targets_ with the items
    // by index.
    targets_.push_back(std::move(target));
  }
}

void Transition::play(std::function<void()> onComplete, int times, float delay) {
  // A 0 in roundsLeft_ would never equal 1 in advance, and the transition would loop without end.
  if (times == 0) times = 1;
  resolveTargets();
  onComplete_ = std::move(onComplete);
  roundsLeft_ = times;
  delay_ = std::max(delay, 0.0f);
  elapsed_ = 0;
  // A replay during play is already listed; a second entry would advance it twice per frame.
  if (!playing_) playingList().push_back(this);
  playing_ = true;
  // Shows the first pose at once, even while a delay is still running.
  applyAt(0);
}

void Transition::stop(bool setToComplete, bool processCallback) {
  if (!playing_) return;
  if (setToComplete) applyAt(desc_.duration);
  playing_ = false;
  unregister(this);
  // Moved out before it runs, so a callback that calls play() can set a new onComplete_ without it
  // being cleared afterwards.
  auto callback = std::move(onComplete_);
  onComplete_ = nullptr;
  if (processCallback && callback) callback();
}

void Transition::advance(float dt) {
  if (!playing_) return;
  if (delay_ > 0) {
    // A step longer than the delay passes on its rest: a delay of 0.3 and a dt of 0.5 leave 0.2
    // for the animation.
    float used = std::min(delay_, dt);
    delay_ -= used;
    dt -= used;
    if (delay_ > 0) return;
  }
  elapsed_ += dt;
  // With duration 1, 3 rounds and a first step of 2.5, two rounds are used up and the pose is
  // taken at 0.5. A negative count is neither decremented nor equal to 1, so it keeps looping.
  while (elapsed_ >= desc_.duration) {
    if (roundsLeft_ == 1) {
      finish();
      return;
    }
    if (roundsLeft_ > 1) --roundsLeft_;
    // A zero-length loop would never use up the time.
    elapsed_ = desc_.duration > 0 ? elapsed_ - desc_.duration : 0;
    if (desc_.duration <= 0) break;
  }
  applyAt(elapsed_);
}

void Transition::finish() {
  applyAt(desc_.duration);
  playing_ = false;
  unregister(this);
  auto callback = std::move(onComplete_);
  onComplete_ = nullptr;
  // Last: the callback may play this again or drop the tree that owns it.
  if (callback) callback();
}

void Transition::applyAt(float t) {
  for (std::size_t i = 0; i < desc_.items.size() && i < targets_.size(); ++i) {
    GObject* o = targets_[i].get();
    if (!o) continue;
    const auto& keys = desc_.items[i].keys;
    // Starts from the node's current values, so an axis without keys is left as it is.
    glm::vec2 offset = o->offset();
    if (auto v = trackValue(keys, t, [](const KeyFrameDesc& k) { return k.x; })) offset.x = *v;
    if (auto v = trackValue(keys, t, [](const KeyFrameDesc& k) { return k.y; })) offset.y = *v;
    o->setOffset(offset);
    glm::vec2 scale = o->scale();
    if (auto v = trackValue(keys, t, [](const KeyFrameDesc& k) { return k.scaleX; })) scale.x = *v;
    if (auto v = trackValue(keys, t, [](const KeyFrameDesc& k) { return k.scaleY; })) scale.y = *v;
    o->setScale(scale);
    if (auto v = trackValue(keys, t, [](const KeyFrameDesc& k) { return k.alpha; })) {
      o->setAlpha(*v);
    }
    // Visibility switches instead of blending: the latest key at or before t wins, or the first
    // visibility key when all of them lie later.
    const KeyFrameDesc* shown = nullptr;
    for (const auto& k : keys) {
      if (k.visible && (k.time <= t || !shown)) shown = &k;
    }
    if (shown) o->setVisible(*shown->visible);
  }
}

void Transition::stepAll(float scaledDt, float unscaledDt) {
  // Kept between frames so a steady frame copies into storage it already has.
  static std::vector<Transition*> snapshot;
  // Works on a copy because callbacks run by advance can add to or erase from the playing list; a
  // transition not in the copy waits for the next call.
  snapshot.assign(playingList().begin(), playingList().end());
  for (Transition* t : snapshot) {
    // One finishing may have ended or destroyed another.
    auto& live = playingList();
    if (std::find(live.begin(), live.end(), t) == live.end()) continue;
    t->advance(t->ignoresTimeScale() ? unscaledDt : scaledDt);
  }
}

std::size_t Transition::playingCount() {
  return playingList().size();
}

}  // namespace engine::ui
