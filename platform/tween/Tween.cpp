// [SECTION] index: Settings · Kinds · Registry
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>

#include "platform/scene/GameMath.h"
#include "platform/scene/World.h"
#include "platform/tween/CatmullRomPath.h"
#include "platform/tween/Easing.h"

namespace engine {
namespace {
// Selects which start value begin() samples and which setter apply() drives; a new kind needs a
// case in both.
enum class Kind { Move, LocalMove, Path, Rotate, LocalRotate, LookAt, Scale, Delay };

// One tween's whole state. The factories fill in the goal, begin() the start values, and stepAll()
// advances the clocks; handles refer to it only by id.
struct Running {
  uint32_t id = 0;
  Ref<GameObject> target;
  Kind kind = Kind::Delay;
  float duration = 0;
  float delayLeft = 0;
  float elapsed = 0;
  Ease ease = Ease::OutQuad;
  // Set once the delay has run out; from then on setDelay() has no effect and begin() is not run
  // again.
  bool started = false;
  bool over = false;     ///< completed, killed or orphaned; dropped after the step
  bool killed = false;   ///< no completion callback any more
  glm::vec3 goal{0.0f};  ///< end position, scale or look-at point
  glm::quat goalRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 fromVec{0.0f};
  glm::quat fromRotation{1.0f, 0.0f, 0.0f, 0.0f};
  std::vector<glm::vec3> points;
  int resolution = 10;
  std::optional<CatmullRomPath> curve;
  std::function<void()> onStep, onComplete;
};

// The one list behind all handles. While stepping is above zero, records are only marked over,
// never erased, so indices and pointers held by a running step stay valid.
struct Registry {
  // Creation order is update order. The records live on the heap, so tweens started from
  // a callback may grow the list while a step holds a record.
  std::vector<std::unique_ptr<Running>> list;
  uint32_t nextId = 1;
  // Depth of stepAll() calls in progress; a counter, so a step made from inside a callback leaves
  // the erasing to the outermost one.
  int stepping = 0;
};

// A function-local static is built on first use, so callers do not depend on the order of static
// initialisation.
Registry& registry() {
  static Registry r;
  return r;
}

// A finished or killed record counts as not found even before it is erased, which makes settings
// on a stale handle do nothing.
Running* findRunning(uint32_t id) {
  if (id == 0) return nullptr;
  auto& list = registry().list;
  // Settings are chained right after creation, so the newest records are the likely ones.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if ((*it)->id == id) return (*it)->over ? nullptr : it->get();
  }
  return nullptr;
}

Tween start(GameObject& o, Kind kind, float duration) {
  auto& r = registry();
  auto t = std::make_unique<Running>();
  t->id = r.nextId++;
  // Id 0 marks an empty handle, so the counter skips it when it wraps around.
  if (r.nextId == 0) r.nextId = 1;
  t->target = o.ref();
  t->kind = kind;
  t->duration = duration;
  // Taken before the move below empties t; the record itself stays where it is on the heap.
  Running& ref = *t;
  r.list.push_back(std::move(t));
  return Tween(ref.id);
}

// Only valid straight after start(), which has just put the record at the back.
Running& newest() {
  return *registry().list.back();
}

// A quaternion holds an orientation, not a count of turns, so a goal of 370 degrees ends in the
// same pose as 10.
glm::quat eulerDegrees(const glm::vec3& e) {
  return math::fromEuler(glm::radians(e));
}

// The rotation GameObject::lookAt would give, without turning the object yet.
glm::quat lookRotation(const GameObject& o, const glm::vec3& target) {
  glm::vec3 dir = target - o.position();
  // Closer than about a millionth of a unit there is no usable direction, and normalising would
  // divide by nearly zero; the current rotation is kept.
  if (glm::dot(dir, dir) < 1e-12f) return o.rotation();
  dir = glm::normalize(dir);
  glm::vec3 up(0, 1, 0);
  // Within about 0.8 degrees of straight up or down, the Y axis is nearly parallel to the view and
  // cannot fix the roll, so Z takes its place.
  if (std::abs(glm::dot(dir, up)) > 0.9999f) up = glm::vec3(0, 0, 1);
  return glm::quatLookAtLH(dir, up);
}

// Start values are taken when the tween begins (after its delay), not when it is made.
void begin(Running& t, GameObject& o) {
  switch (t.kind) {
    case Kind::Move:
    case Kind::Path:
      t.fromVec = o.position();
      break;
    case Kind::LocalMove:
      t.fromVec = o.localPosition();
      break;
    case Kind::Scale:
      t.fromVec = o.localScale();
      break;
    case Kind::Rotate:
      t.fromRotation = o.rotation();
      break;
    case Kind::LocalRotate:
      t.fromRotation = o.localRotation();
      break;
    case Kind::LookAt:
      t.fromRotation = o.rotation();
      // Worked out once from where the object stands now; moving it during the tween does not
      // re-aim it.
      t.goalRotation = lookRotation(o, t.goal);
      break;
    case Kind::Delay:
      break;
  }
  // With no points there is no curve: apply() then moves nothing, but time still runs and the
  // callbacks still fire.
  if (t.kind == Kind::Path && !t.points.empty()) t.curve.emplace(t.points, t.resolution);
}

void apply(Running& t, GameObject& o, float fraction) {
  // The last step writes the goal itself, so rounding in the easing or the blend leaves no error
  // behind.
  bool end = fraction >= 1;
  float e = applyEase(t.ease, fraction);
  switch (t.kind) {
    case Kind::Move:
      // The blend is not clamped, so an overshooting ease passes the goal: from 0 to 10 with e at
      // 1.1 gives 11.
      o.setPosition(end ? t.goal : glm::mix(t.fromVec, t.goal, e));
      break;
    case Kind::LocalMove:
      o.setLocalPosition(end ? t.goal : glm::mix(t.fromVec, t.goal, e));
      break;
    case Kind::Scale:
      o.setLocalScale(end ? t.goal : glm::mix(t.fromVec, t.goal, e));
      break;
    case Kind::Path:
      // An overshooting ease would leave the curve; the path holds at its ends instead.
      if (t.curve) o.setPosition(t.curve->at(end ? 1.0f : std::clamp(e, 0.0f, 1.0f)));
      break;
    case Kind::Rotate:
    case Kind::LookAt:
      o.setRotation(end ? t.goalRotation : math::slerp(t.fromRotation, t.goalRotation, e));
      break;
    case Kind::LocalRotate:
      o.setLocalRotation(end ? t.goalRotation : math::slerp(t.fromRotation, t.goalRotation, e));
      break;
    case Kind::Delay:
      break;
  }
}

// Copies, because a callback may replace its own tween's callbacks while it runs.
void call(const std::function<void()>& fn) {
  if (!fn) return;
  auto copy = fn;
  copy();
}

// Destroys the marked records, so it may run only when no step is in progress.
void removeOver() {
  auto& list = registry().list;
  list.erase(std::remove_if(list.begin(), list.end(), [](const auto& t) { return t->over; }),
             list.end());
}

// The flag exists so that its initialiser runs, which hands World the per-frame step and the
// clean-up.
bool registered = [] {
  World::registerSystem(
      FrameSlot::Tweens, "tween", [](float dt) { Tween::stepAll(dt); }, [] { Tween::clearAll(); });
  return true;
}();
}  // namespace

// [SECTION] Settings

Tween& Tween::setEase(Ease ease) {
  if (Running* t = findRunning(id_)) t->ease = ease;
  return *this;
}

Tween& Tween::onStep(std::function<void()> fn) {
  if (Running* t = findRunning(id_)) t->onStep = std::move(fn);
  return *this;
}

Tween& Tween::onComplete(std::function<void()> fn) {
  if (Running* t = findRunning(id_)) t->onComplete = std::move(fn);
  return *this;
}

Tween& Tween::setDelay(float seconds) {
  // Replaces whatever delay remains instead of adding to it; negative values become 0.
  if (Running* t = findRunning(id_); t && !t->started) t->delayLeft = std::max(0.0f, seconds);
  return *this;
}

bool Tween::active() const {
  return findRunning(id_) != nullptr;
}

void Tween::kill() {
  // Marks first, because a kill from inside a callback must leave the record alive until the step
  // ends.
  if (Running* t = findRunning(id_)) t->over = t->killed = true;
  if (registry().stepping == 0) removeOver();
}

// [SECTION] Kinds

Tween Tween::moveTo(GameObject& o, const glm::vec3& world, float duration) {
  Tween h = start(o, Kind::Move, duration);
  newest().goal = world;
  return h;
}

Tween Tween::localMoveTo(GameObject& o, const glm::vec3& local, float duration) {
  Tween h = start(o, Kind::LocalMove, duration);
  newest().goal = local;
  return h;
}

Tween Tween::path(GameObject& o, std::vector<glm::vec3> points, float duration, int resolution) {
  Tween h = start(o, Kind::Path, duration);
  newest().points = std::move(points);
  newest().resolution = resolution;
  return h;
}

Tween Tween::rotateTo(GameObject& o, const glm::vec3& eulerDegreesTarget, float duration) {
  Tween h = start(o, Kind::Rotate, duration);
  newest().goalRotation = eulerDegrees(eulerDegreesTarget);
  return h;
}

Tween Tween::localRotateTo(GameObject& o, const glm::vec3& eulerDegreesTarget, float duration) {
  Tween h = start(o, Kind::LocalRotate, duration);
  newest().goalRotation = eulerDegrees(eulerDegreesTarget);
  return h;
}

Tween Tween::lookAt(GameObject& o, const glm::vec3& target, float duration) {
  Tween h = start(o, Kind::LookAt, duration);
  // Holds a point, not a rotation; begin() turns it into one once the delay is over.
  newest().goal = target;
  return h;
}

Tween Tween::scaleTo(GameObject& o, const glm::vec3& scale, float duration) {
  Tween h = start(o, Kind::Scale, duration);
  newest().goal = scale;
  return h;
}

// Still tied to the object: if that is destroyed first, onComplete never runs.
Tween Tween::delay(GameObject& o, float duration) {
  return start(o, Kind::Delay, duration);
}

// [SECTION] Registry

void Tween::killAll(GameObject& o) {
  for (auto& t : registry().list) {
    // Records already over are marked too, so a call from onStep during a tween's last step still
    // holds back its onComplete.
    if (t->target.get() == &o) t->over = t->killed = true;
  }
  if (registry().stepping == 0) removeOver();
}

void Tween::stepAll(float dt) {
  // Frozen time (scale 0) moves nothing and calls nothing.
  if (dt <= 0) return;
  auto& r = registry();
  ++r.stepping;
  // Tweens started during this step wait for the next one.
  std::size_t n = r.list.size();
  for (std::size_t i = 0; i < n; ++i) {
    // The raw pointer survives growth of the list, since only the owning pointers are moved.
    Running* t = r.list[i].get();
    if (t->over) continue;
    GameObject* o = t->target.get();
    if (!o) {
      t->over = true;  // its object is gone: stop without a word
      continue;
    }
    float left = dt;
    if (t->delayLeft > 0) {
      t->delayLeft -= left;
      if (t->delayLeft > 0) continue;
      // The overshoot past the delay counts as tween time: 0.05 s left and a step of 0.08 s give
      // 0.03 s of movement.
      left = -t->delayLeft;
      t->delayLeft = 0;
    }
    if (!t->started) {
      t->started = true;
      begin(*t, *o);
    }
    t->elapsed += left;
    // A duration of zero or less finishes on the first step, without dividing by it.
    float fraction = t->duration > 0 ? std::min(1.0f, t->elapsed / t->duration) : 1.0f;
    apply(*t, *o, fraction);
    // Set before the callbacks, so active() already reads false in the last onStep and in
    // onComplete.
    if (fraction >= 1) t->over = true;
    call(t->onStep);
    if (fraction >= 1 && !t->killed) {
      t->killed = true;  // completion runs once
      call(t->onComplete);
    }
  }
  if (--r.stepping == 0) removeOver();
}

void Tween::clearAll() {
  auto& r = registry();
  if (r.stepping > 0) {
    // Clearing the list here would free the record whose callback is running; the outermost step
    // erases them instead.
    for (auto& t : r.list) t->over = t->killed = true;
  } else {
    r.list.clear();
  }
}

// Tweens still waiting out their delay are counted; those marked over but not yet erased are not.
std::size_t Tween::runningCount() {
  const auto& list = registry().list;
  return static_cast<std::size_t>(
      std::count_if(list.begin(), list.end(), [](const auto& t) { return !t->over; }));
}

}  // namespace engine
