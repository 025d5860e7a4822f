#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/anim/AnimMotion.h"
#include "platform/scene/World.h"

namespace engine {

ENGINE_REGISTER(Animator, Component) {
  ENGINE_FIELDS(t, states, defaultState, speed);
  t.computed("currentState", [](const Animator& a) { return a.currentState(); });
  t.computed("stateTime", [](const Animator& a) { return a.stateTime(); });
}

namespace {
bool registered = [] {
  World::registerSystem(FrameSlot::Animation, "animation", [](float dt) {
    // The animators of the frame's start: event receivers may add, show or hide animators
    // while this runs. The list is kept between frames, so a steady scene allocates nothing.
    static std::vector<Component*> animators;
    animators.clear();
    World::get().forEachComponent(Animator::staticType(),
                                  [](Component* c) { animators.push_back(c); });
    for (Component* c : animators) {
      if (c->isActiveAndEnabled()) static_cast<Animator*>(c)->advance(dt);
    }
  });
  return true;
}();
}  // namespace

// [SECTION] States

const AnimState* Animator::findState(const std::string& name) const {
  for (const AnimState& s : states) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

const AnimState* Animator::stateNow() const {
  // Asked for every frame by every unit: the place found last is checked before a search.
  if (currentAt_ < states.size() && states[currentAt_].name == current_) {
    return &states[currentAt_];
  }
  const AnimState* s = findState(current_);
  currentAt_ = s ? static_cast<std::size_t>(s - states.data()) : states.size();
  return s;
}

void Animator::onCreate() {
  if (!defaultState.empty())
    crossFade(defaultState);
  else if (!states.empty())
    crossFade(states.front().name);
}

void Animator::crossFade(const std::string& state, float transition) {
  const AnimState* s = findState(state);
  if (!s) {
    Log::error("Animator on " + gameObject().path() + ": no state \"" + state + "\"");
    return;
  }
  blendOffset_ = poseOffset();
  blendRotation_ = poseRotation();
  blendLength_ = std::max(0.0f, transition) * s->length;
  current_ = s->name;
  time_ = 0;
  fresh_ = true;
  ++switches_;
  poseKnown_ = false;
}

void Animator::play(const std::string& state) {
  if (state != current_ || !stateNow()) crossFade(state);
}

// [SECTION] Time and events

void Animator::advance(float dt) {
  const AnimState* s = stateNow();
  if (!s) return;
  float step = dt * speed;
  if (step > 0) {
    float from = time_;
    float to = s->loop ? from + step : std::min(from + step, s->length);
    bool fromStart = std::exchange(fresh_, false);
    time_ = to;
    poseKnown_ = false;
    fireEvents(*s, from, to, fromStart);
  }
}

void Animator::fireEvents(const AnimState& state, float from, float to, bool fromStart) {
  if (state.events.empty()) return;  // most states (idle, run) have none
  // Every event whose time lies in (from, to], or [from, to] for the first step of a state,
  // counting each pass of a looping state. The names stay in the state table; the list is
  // kept between frames (a receiver never advances an animator, so one list serves, and a
  // second is made only should that ever change).
  struct Due {
    float at;
    const std::string* name;
  };
  static std::vector<Due> kept;
  static bool keptInUse = false;
  std::vector<Due> own;
  std::vector<Due>& due = keptInUse ? own : kept;
  struct Hold {
    bool& flag;
    bool was;
    ~Hold() { flag = was; }
  } hold{keptInUse, keptInUse};
  keptInUse = true;
  due.clear();
  auto consider = [&](float at, const std::string& name) {
    if ((at > from || (fromStart && at >= from)) && at <= to) due.push_back({at, &name});
  };
  if (state.loop && state.length > 0) {
    // A loop far shorter than the frame (a tiny length from data) fires only its last few
    // passes, so the pass numbers neither flood the frame nor overflow their integer.
    constexpr double MAX_PASSES = 64;
    constexpr double MAX_PASS_NUMBER = 1e15;
    double lastPass = std::floor(static_cast<double>(to) / state.length);
    double firstPass =
        std::max(std::floor(static_cast<double>(from) / state.length), lastPass - MAX_PASSES + 1);
    if (!(std::abs(lastPass) < MAX_PASS_NUMBER && std::abs(firstPass) < MAX_PASS_NUMBER)) return;
    auto first = static_cast<long>(firstPass);
    auto last = static_cast<long>(lastPass);
    for (long k = first; k <= last; ++k) {
      for (const AnimEvent& e : state.events) {
        consider(static_cast<float>(k) * state.length + e.time, e.name);
      }
    }
  } else {
    for (const AnimEvent& e : state.events) consider(e.time, e.name);
  }
  // In time order, equal times in table order: an insertion sort keeps that and, for the
  // handful of events of a frame, needs no buffer.
  for (std::size_t i = 1; i < due.size(); ++i) {
    for (std::size_t j = i; j > 0 && due[j].at < due[j - 1].at; --j) std::swap(due[j], due[j - 1]);
  }
  // A receiver may switch this animator (a hit event that starts the next attack); the
  // rest of the old state's events are then no longer due.
  unsigned switchesBefore = switches_;
  for (const Due& d : due) {
    gameObject().sendMessage(*d.name);
    if (switches_ != switchesBefore || !isActiveAndEnabled()) break;
  }
}

// [SECTION] Pose

void Animator::computePose() const {
  if (poseKnown_) return;
  poseKnown_ = true;
  const AnimState* s = stateNow();
  if (!s) return;
  float phase = 0;
  if (s->length > 0) {
    phase = s->loop ? std::fmod(time_, s->length) / s->length
                    : std::clamp(time_ / s->length, 0.0f, 1.0f);
  }
  AnimPose pose = motionPose(s->motion, phase);
  if (blendLength_ > 0 && time_ < blendLength_) {
    float w = time_ / blendLength_;
    pose.offset = glm::mix(blendOffset_, pose.offset, w);
    pose.rotation = glm::mix(blendRotation_, pose.rotation, w);
  }
  poseOffset_ = pose.offset;
  poseRotation_ = pose.rotation;
}

// [SECTION] Field codecs

void FieldCodec<AnimEvent>::load(AnimEvent& e, const Json& j, LoadContext& ctx) {
  if (!j.is_object()) {
    ctx.error("an animation event is an object");
    return;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    if (k == "name")
      FieldCodec<std::string>::load(e.name, *it, ctx);
    else if (k == "time")
      FieldCodec<float>::load(e.time, *it, ctx);
    else
      ctx.error("unknown animation event key " + k);
  }
  if (e.name.empty()) ctx.error("an animation event needs a name");
}

Json FieldCodec<AnimEvent>::dump(const AnimEvent& e) {
  return {{"name", e.name}, {"time", floatJson(e.time)}};
}

void FieldCodec<AnimState>::load(AnimState& s, const Json& j, LoadContext& ctx) {
  if (!j.is_object()) {
    ctx.error("an animation state is an object");
    return;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    if (k == "name")
      FieldCodec<std::string>::load(s.name, *it, ctx);
    else if (k == "length")
      FieldCodec<float>::load(s.length, *it, ctx);
    else if (k == "loop")
      FieldCodec<bool>::load(s.loop, *it, ctx);
    else if (k == "motion")
      FieldCodec<std::string>::load(s.motion, *it, ctx);
    else if (k == "events")
      FieldCodec<std::vector<AnimEvent>>::load(s.events, *it, ctx);
    else
      ctx.error("unknown animation state key " + k);
  }
  if (s.name.empty()) ctx.error("an animation state needs a name");
  if (!(s.length > 0)) {
    ctx.error("animation state " + s.name + " needs a positive length");
    s.length = 1.0f;
  }
  if (!isKnownMotion(s.motion)) {
    ctx.error("animation state " + s.name + ": unknown motion " + s.motion);
    s.motion = "idle";
  }
  for (const AnimEvent& e : s.events) {
    if (e.time < 0 || e.time > s.length) {
      ctx.error("animation state " + s.name + ": event " + e.name + " lies outside its length");
    }
  }
}

Json FieldCodec<AnimState>::dump(const AnimState& s) {
  return {{"name", s.name},
          {"length", floatJson(s.length)},
          {"loop", s.loop},
          {"motion", s.motion},
          {"events", FieldCodec<std::vector<AnimEvent>>::dump(s.events)}};
}

}  // namespace engine
