#include "app/sim/autoplay/Autoplay.h"

#include <cmath>
#include <memory>

#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "platform/ui/GObject.h"
#include "platform/ui/GRoot.h"

namespace {
constexpr double THINK_EVERY = 0.1;   ///< seconds of the clock between two decisions
constexpr double PRESS_GAP = 0.3;     ///< seconds between two presses on the screen
constexpr double IDLE_REPORTED = 60;  ///< seconds with nothing to do that make a milestone
}  // namespace

Autoplay::Autoplay(Goal goal) : goal_(std::move(goal)) {}

void Autoplay::beforeFrame(double clock) {
  if (reached_) return;
  if (clock + 1e-9 >= nextThought_) {
    nextThought_ = clock + THINK_EVERY;
    // One look serves both: what changed since the last one, and what to do now.
    autoplay::Sight sight = autoplay::look();
    if (!watch(sight, clock)) return;
    last_ = planner_.next(sight, clock);
    act(last_, clock);
    noteIdle(clock);
  }
  steering_.frame(clock);
  finger_.frame();
  if (steering_.state() == autoplay::Steering::State::Blocked) {
    planner_.unreachable(steering_.goal(), clock);
    steering_.stop();
  }
}

void Autoplay::noteIdle(double clock) {
  if (!last_.idle) {
    idleSince_ = -1;
    idleNoted_ = false;
    return;
  }
  if (idleSince_ < 0) idleSince_ = clock;
  // A new player left with nothing to do for this long gives up on the game.
  if (!idleNoted_ && clock - idleSince_ >= IDLE_REPORTED) {
    idleNoted_ = true;
    milestones_.note(clock, {{"event", "idle"}, {"since", std::round(idleSince_ * 10.0) / 10.0}});
  }
}

void Autoplay::act(const autoplay::Intent& intent, double clock) {
  using Kind = autoplay::Intent::Kind;
  switch (intent.kind) {
    case Kind::Wait:
      steering_.stop();
      break;
    case Kind::Walk:
      steering_.walkTo(intent.at, intent.within);
      break;
    case Kind::Tap:
      steering_.stop();
      if (clock < nextPress_) break;
      if (finger_.tap(intent.at)) nextPress_ = clock + PRESS_GAP;
      break;
    case Kind::Click:
    case Kind::TouchDown: {
      steering_.stop();
      if (clock < nextPress_) break;
      nextPress_ = clock + PRESS_GAP;
      engine::ui::GObject* node = engine::ui::GRoot::inst().findChildByPath(intent.path);
      if (!node || !node->visibleInTree()) break;
      // Held by the tree's owner only: the touch-down may drop it.
      auto keep = node->shared_from_this();
      node->dispatchTouchDown();
      if (intent.kind == Kind::Click && node->visibleInTree()) node->dispatchClick();
      break;
    }
  }
}

bool Autoplay::afterFrame(double clock) {
  // A scene load is the goal most runs wait for; it is seen at once, the rest at the next look.
  if (!reached_ && goal_.event.empty() && engine::World::get().sceneName() == goal_.scene) {
    watch(autoplay::look(), clock);
  }
  return !reached_;
}

bool Autoplay::watch(const autoplay::Sight& sight, double clock) {
  milestones_.watch(sight, clock);
  if (static_cast<std::size_t>(milestones_.count("battle_lost")) > battlesSeen_) {
    battlesSeen_ = static_cast<std::size_t>(milestones_.count("battle_lost"));
    planner_.battleLost();
  }
  if (static_cast<std::size_t>(milestones_.count("battle_won")) > wonSeen_) {
    wonSeen_ = static_cast<std::size_t>(milestones_.count("battle_won"));
    planner_.battleWon();
  }
  bool done = goal_.event.empty() ? sight.scene == goal_.scene : milestones_.happened(goal_.event);
  if (!done) return true;
  reached_ = true;
  steering_.stop();
  milestones_.note(
      clock, {{"event", "reached"}, {"goal", goal_.event.empty() ? goal_.scene : goal_.event}});
  return false;
}

void Autoplay::finish(double clock) {
  steering_.stop();
  if (!reached_) {
    milestones_.note(clock, {{"event", "gave_up"}, {"doing", last_.why}});
  }
}

nlohmann::ordered_json Autoplay::report() const {
  nlohmann::ordered_json out;
  out["goal"] = goal_.event.empty() ? nlohmann::ordered_json{{"scene", goal_.scene}}
                                    : nlohmann::ordered_json{{"event", goal_.event}};
  out["reached"] = reached_;
  out["milestones"] = milestones_.events();
  out["doing"] = last_.why;
  return out;
}
